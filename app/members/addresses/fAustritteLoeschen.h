#pragma once
// "Austritte löschen", the year-end clean-up of members who left: up to an exit date they go into the archive of
// former members or are deleted, and ended memberships of departments can go with them. The work is the member
// library's (clsApplication::DoEhemalige, DeleteEhemalige, DeleteAbteilungen), each step one transaction; the
// dialog asks once, checks the rights, stops at the first step that fails and says what each step changed.

#include <functional>
#include <QDialog>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class basisTextbox;
class clsApplication;

namespace members::addresses {

class fAustritteLoeschen : public QDialog
{
    Q_OBJECT
public:
    explicit fAustritteLoeschen(clsApplication *application, QWidget *parent = nullptr);

    // True after "Abbrechen" or a refusal, false once a step ran: the frame then reloads.
    bool Cancel() const { return m_cancel; }
    // What the last run changed: addresses flagged or deleted, memberships deleted.
    qint32 ChangedAddresses() const { return m_addresses; }
    qint32 DeletedMemberships() const { return m_memberships; }

    void cmdOK_Click();
    void cmdAbbrechen_Click();

private:
    void enableOptions();
    bool XX_LoeschenMitglieder(const QDateTime &keyDate);
    bool XX_LoeschenAbteilungen(const QDateTime &keyDate);
    // The run's steps in the progress bar.
    std::function<void(qint32 done, qint32 total)> progress();

    clsApplication *m_application;
    basisTextbox *m_txtAustrittsdatum;
    QCheckBox *m_chkAusgetreteneMitglieder;
    QLabel *m_label1;
    QRadioButton *m_optAlleLoeschen;
    QRadioButton *m_optBeitragskontoNull;
    QCheckBox *m_chkEhemalige;
    QCheckBox *m_chkAbteilungenLoeschen;
    QPushButton *m_cmdOK;
    QProgressBar *m_progress;
    bool m_cancel = true;
    qint32 m_addresses = 0;
    qint32 m_memberships = 0;
};

} // namespace members::addresses
