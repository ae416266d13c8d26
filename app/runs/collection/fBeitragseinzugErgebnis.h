#pragma once
// The results of a collection run: its lines and its errors, on the pages of its kind (direct debit, invoices,
// dunning). A test run shows what it would collect; a real run what it wrote.

#include <memory>
#include <QDialog>

class QMenu;
class QPushButton;
class QTabWidget;
class clsBEITRAGSEINZUEGEItem;

namespace reports {
struct ReportClub;
}

namespace runs::collection {

class bapiBEITRAGSEINZUGERGEBNIS;
class bapiBEITRAGSEINZUGERGEBNIS_F;

class fBeitragseinzugErgebnis : public QDialog
{
    Q_OBJECT
public:
    explicit fBeitragseinzugErgebnis(QWidget *parent = nullptr);

    // Shows the run's lines and errors on the pages of its kind; nullptr empties every page.
    void setParentObj(clsBEITRAGSEINZUEGEItem *run);
    bool Test = false;

    QTabWidget *pages() const { return m_tabs; }
    bapiBEITRAGSEINZUGERGEBNIS *protocol(int art) const;
    bapiBEITRAGSEINZUGERGEBNIS_F *errors(int art) const;

    // Prints what the shown page lists: on the direct-debit pages the menu chooses the debit list or the error log.
    void cmdDrucken_Click();
    QMenu *printMenu() const { return m_menu; }

private:
    using RunList = void (*)(const reports::ReportClub &, clsBEITRAGSEINZUEGEItem &);
    // Builds the run's list in the club's spooler and opens the preview.
    void print(RunList list);

    clsBEITRAGSEINZUEGEItem *m_run = nullptr;
    QTabWidget *m_tabs;
    QPushButton *m_drucken;
    QMenu *m_menu;
    bapiBEITRAGSEINZUGERGEBNIS *m_protocol[3];
    bapiBEITRAGSEINZUGERGEBNIS_F *m_errors[3];
};

// Shows the run's results modally; after a real run its lines are read anew from the database first.
void showResults(clsBEITRAGSEINZUEGEItem &run, bool test, QWidget *parent);

} // namespace runs::collection
