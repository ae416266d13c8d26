#pragma once
// The progress window of member printouts, a self-running window (members::SelfRunningDialog): builds the chosen
// printout a second after loading, in the club's print spooler, opens its preview and closes itself. The user cannot
// close it while it works; "Abbrechen" only notes the wish.

#include "members/SelfRunningDialog.h"

class clsApplication;
class clsDokument;
class clsDruckspooler;
class QLabel;
class QProgressBar;
class QPushButton;

class MV_fProgressbar : public members::SelfRunningDialog
{
    Q_OBJECT
public:
    // The printout that lists the members with unprocessed bookings.
    static constexpr qint32 NichtVerarbeiteteBuchungen = 2;

    // The club's member root and print spooler; the timer runs from here on.
    MV_fProgressbar(clsApplication *application, clsDruckspooler *spooler, QWidget *parent = nullptr);

    void setAusdruck(qint32 value) { m_ausdruck = value; }
    // True once the user pressed "Abbrechen"; no printout looks at it.
    bool Cancel() const { return m_cancel; }

    QProgressBar *ProgressBar() const { return m_progress; }
    QLabel *lblDatensatz() const { return m_lblDatensatz; }
    QPushButton *cmdAbbrechen() const { return m_cmdAbbrechen; }

protected:
    // Builds the printout chosen.
    void work() override;

private:
    void XX_NichtVerarbeiteteBuchungen();
    bool XX_Liste(clsDokument &dokument, qint32 anzahl);
    void XX_Kopf(clsDokument &dokument);
    QString vereinsname() const;

    clsApplication *m_application;
    clsDruckspooler *m_spooler;
    qint32 m_ausdruck = 0;
    bool m_cancel = false;
    QProgressBar *m_progress;
    QLabel *m_lblDatensatz;
    QPushButton *m_cmdAbbrechen;
};
