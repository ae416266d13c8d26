#pragma once
// The maintenance run: saves addresses again, so that their derived columns are rewritten, and marks settled dues
// bookings as processed. A self-running window (members::SelfRunningDialog): it starts by itself a second after
// loading, needs no input and closes itself when done; the user cannot close it while it works.

#include "members/SelfRunningDialog.h"

#include <QString>

class clsApplication;
class QLabel;
class QProgressBar;

class MV_fAufgaben : public members::SelfRunningDialog
{
    Q_OBJECT
public:
    // Both tasks are chosen and the timer runs from here on.
    explicit MV_fAufgaben(clsApplication *application, QWidget *parent = nullptr);

    // The statement choosing the addresses to save again; empty for all. Emptied after the re-save.
    QString BasisSQL;

    // Chooses the tasks: non-zero runs the re-save (ueAdresse) and the marking (ueSaldo); a negative value
    // counts as 1.
    void Aufgaben(qint16 ueAdresse, qint16 ueSaldo);
    qint16 ueAdresse() const { return m_ueAdresse; }
    qint16 ueSaldo() const { return m_ueSaldo; }

    QProgressBar *ProgressBar_Alle() const { return m_progressAlle; }
    QProgressBar *ProgressBar_Einzel() const { return m_progressEinzel; }
    QLabel *lblBeschreibung() const { return m_lblBeschreibung; }
    QLabel *lblAufgabe() const { return m_lblAufgabe; }
    QLabel *lblSystem() const { return m_lblSystem; }

protected:
    // Runs the chosen tasks.
    void work() override;

private:
    void XX_AdressenAktualisieren();
    void XX_BuchungenKennzeichnen();
    void showPosition(qint32 position, qint32 count);

    clsApplication *m_application;
    qint16 m_ueAdresse = 1;
    qint16 m_ueSaldo = 1;
    QProgressBar *m_progressAlle;
    QProgressBar *m_progressEinzel;
    QLabel *m_lblBeschreibung;
    QLabel *m_lblAufgabe;
    QLabel *m_lblSystem;
};
