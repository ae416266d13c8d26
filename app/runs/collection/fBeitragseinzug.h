#pragma once
// "Beitragseinzug": one collection run's settings. A new run is tried as a test run any number of times and then
// started for real; an existing run is shown read-only, with its bank file (direct debits) and its protocol.

#include <memory>
#include <QDialog>

class QProgressBar;
class QPushButton;
class clsApplication;
class clsBEITRAGSEINZUEGE;
class clsBEITRAGSEINZUEGEItem;
class clsBEITRAGSEINZUG;

namespace runs::collection {

class bapiBEITRAGSEINZUG;

class fBeitragseinzug : public QDialog
{
    Q_OBJECT
public:
    explicit fBeitragseinzug(clsApplication &root, QWidget *parent = nullptr);

    // True when the dialog was left without a run to execute.
    bool Cancel = true;
    // True when the dialog was left to execute a test run.
    bool Testlauf = false;

    std::shared_ptr<clsBEITRAGSEINZUEGEItem> ParentObj() const;
    // Shows the run in its list: a new run editable, an existing one read-only.
    void setParentObj(const std::shared_ptr<clsBEITRAGSEINZUEGEItem> &run,
                      const std::shared_ptr<clsBEITRAGSEINZUEGE> &runs);
    bapiBEITRAGSEINZUG *panel() const { return m_panel; }

    void cmdTestlauf_Click();
    void cmdSpeichern_Click();
    void cmdProtokoll_Click();
    // "Abbrechen" / "Schließen": a run never saved leaves its list, any other gets its stored values back.
    void XX_Abbrechen();

protected:
    void reject() override;

private:
    bool checksPass();
    bool XX_Speichern();
    // A run that names another club account than the settings offers it to them: only to a user who may change the
    // settings, and only when the user agrees.
    void offerClubAccountToSettings(const clsBEITRAGSEINZUEGEItem &run);

    clsApplication &m_root;
    std::shared_ptr<clsBEITRAGSEINZUEGE> m_runs;
    bapiBEITRAGSEINZUG *m_panel;
    QPushButton *m_test;
    QPushButton *m_start;
    QPushButton *m_cancel;
    QPushButton *m_protocol;
    QProgressBar *m_progress; // the bank file's
};

// A new run of the kind (1 direct debit, 2 invoices) in its list of the facade, with the club's name, account and
// purpose lines, today's dates and the login of the open club.
std::shared_ptr<clsBEITRAGSEINZUEGEItem> addRunWithDefaults(clsApplication &root, clsBEITRAGSEINZUG &facade, int art);
// Adds a run of the kind (1 direct debit, 2 invoices) with the club's defaults, lets the user try it and start it,
// executes it with its progress in `progress` and shows its results; a run not started leaves the list again.
void startNewRun(clsApplication &root, clsBEITRAGSEINZUG &facade, int art, QWidget *parent, QProgressBar *progress);
// Shows an existing run of the list read-only.
void showRun(clsApplication &root, const std::shared_ptr<clsBEITRAGSEINZUEGEItem> &run,
             const std::shared_ptr<clsBEITRAGSEINZUEGE> &runs, QWidget *parent);

} // namespace runs::collection
