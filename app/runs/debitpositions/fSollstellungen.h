#pragma once
// "Sollstellungen": the club's debit-position runs and the way into them — a new run, a run's dialog, taking back
// the last run and the collection runs that turn the charged dues into money.

#include <functional>
#include <memory>
#include <QDialog>

class clsSOLLSTELLUNGEN;
class QPushButton;

namespace runs::debitpositions {

class bapiSOLLSTELLUNGGRID;

class fSollstellungen : public QDialog
{
    Q_OBJECT
public:
    explicit fSollstellungen(QWidget *parent = nullptr);

    std::shared_ptr<clsSOLLSTELLUNGEN> ParentObj() const;
    void setParentObj(const std::shared_ptr<clsSOLLSTELLUNGEN> &runs);
    // Binds the list again to the runs in memory.
    void Reload();
    bapiSOLLSTELLUNGGRID *list() const { return m_list; }

    // What "Beitragseinzug" opens: the collection runs' list, once its screens are part of the program.
    using CollectionRunsOpener = std::function<void(QWidget *parent)>;
    static CollectionRunsOpener setCollectionRunsOpener(CollectionRunsOpener opener);

    void cmdNeueSollstellung_Click();
    void cmdDetails_Click();
    void cmdRueckgaengig_Click();

private:
    void openRun(int position);

    bapiSOLLSTELLUNGGRID *m_list;
    QPushButton *m_collectionRuns;
};

// Opens the list on the club's runs after testing the right to run.
void showDebitPositionRuns(QWidget *parent);

} // namespace runs::debitpositions
