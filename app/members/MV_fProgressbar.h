#pragma once
// The progress window of member printouts: builds the chosen printout a second after loading, in the club's print
// spooler, opens its preview and closes itself. The user cannot close it while it works; "Abbrechen" only notes
// the wish.

#include <QDialog>

class clsApplication;
class clsDokument;
class clsDruckspooler;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

class MV_fProgressbar : public QDialog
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

    QTimer *Timer() const { return m_timer; }
    QProgressBar *ProgressBar() const { return m_progress; }
    QLabel *lblUeberschrift() const { return m_lblUeberschrift; }
    QLabel *lblDatensatz() const { return m_lblDatensatz; }
    QPushButton *cmdAbbrechen() const { return m_cmdAbbrechen; }

public Q_SLOTS:
    // The timer's tick: builds the printout once and closes the window.
    void Run();
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void XX_NichtVerarbeiteteBuchungen();
    bool XX_Liste(clsDokument &dokument, qint32 anzahl);
    void XX_Kopf(clsDokument &dokument);
    QString vereinsname() const;

    clsApplication *m_application;
    clsDruckspooler *m_spooler;
    qint32 m_ausdruck = 0;
    bool m_cancel = false;
    bool m_unloading = false;
    bool m_ran = false;
    QTimer *m_timer;
    QProgressBar *m_progress;
    QLabel *m_imgBeschreibung;
    QLabel *m_lblUeberschrift;
    QLabel *m_lblDatensatz;
    QPushButton *m_cmdAbbrechen;
};
