#pragma once
// The settings of one collection run: the club's name, the posting or invoice date, who takes part, the account
// collected to, the purpose lines and the banks a direct debit may go to. It shows and writes the run; the dialog
// around it decides when.

#include <memory>
#include <QWidget>

class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class basisTextbox;
class clsBEITRAGSEINZUEGEItem;

namespace selectionscreens {
class bapiSELEKTION;
}

namespace runs::collection {

class bapiBEITRAGSEINZUG : public QWidget
{
    Q_OBJECT
public:
    explicit bapiBEITRAGSEINZUG(QWidget *parent = nullptr);

    std::shared_ptr<clsBEITRAGSEINZUEGEItem> ParentObj() const { return m_run; }
    // Clears the panel and shows the run; a new run makes it editable.
    void setParentObj(const std::shared_ptr<clsBEITRAGSEINZUEGEItem> &run);
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value);
    // The panel's values into the run.
    void DataToBapi();
    // False (after saying why) when department accounts are chosen for a run by department without a department.
    bool Validate();
    selectionscreens::bapiSELEKTION *bapiSELEKTION() const { return m_selektion; }

private:
    void clearForm();
    void XX_DataToForm();
    void applyAccountOption();
    void applyPurposeOption();
    void addBank();
    void removeBank();

    std::shared_ptr<clsBEITRAGSEINZUEGEItem> m_run;
    bool m_readOnly = true;
    basisTextbox *m_name;
    basisTextbox *m_datum;
    selectionscreens::bapiSELEKTION *m_selektion;
    QTabWidget *m_tabs;
    QWidget *m_purposePage;
    QRadioButton *m_optVereinskonto;
    QRadioButton *m_optKontodatenAbteilung;
    basisTextbox *m_blz;
    basisTextbox *m_konto;
    QRadioButton *m_optVZweckAbteilung;
    QRadioButton *m_optGenerellerVZweck;
    basisTextbox *m_vzweck[3];
    QListWidget *m_banks;
    basisTextbox *m_neueBlz;
    QPushButton *m_add;
    QPushButton *m_remove;
};

} // namespace runs::collection
