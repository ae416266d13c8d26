#pragma once
// "Sollstellung": checks and starts one debit-position run — a test run that books nothing, or the real run that
// charges the members' accounts — and shows its protocol once it ran.

#include <memory>
#include <QDialog>

class clsSOLLSTELLUNGENItem;
class QProgressBar;
class QPushButton;

namespace runs::debitpositions {

class bapiSOLLSTELLUNG;

class fSollstellung : public QDialog
{
    Q_OBJECT
public:
    explicit fSollstellung(QWidget *parent = nullptr);

    std::shared_ptr<clsSOLLSTELLUNGENItem> ParentObj() const;
    void setParentObj(const std::shared_ptr<clsSOLLSTELLUNGENItem> &run);
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value);
    bool IsDirty() const;
    bapiSOLLSTELLUNG *panel() const { return m_panel; }

    void cmdTestlauf_Click();
    void cmdStarten_Click();
    void cmdProtokoll_Click();
    void reject() override;

private:
    bool duesKeysAreSound();
    bool fieldsAreComplete();
    // Saves the run's values and charges the accounts; true when the run went through.
    bool saveAndExecute();
    // Runs Execute with the progress shown and the dialog locked; true without new errors.
    bool execute(bool test);
    void discard();
    void showResults();

    bapiSOLLSTELLUNG *m_panel;
    QProgressBar *m_progress;
    QPushButton *m_protokoll;
    QPushButton *m_testlauf;
    QPushButton *m_abbrechen;
    QPushButton *m_starten;
    bool m_readOnly = false;
};

} // namespace runs::debitpositions
