#pragma once
// A window that does its work by itself: it opens, runs its work once at the first tick of its timer (a second
// after it opened, so that it shows first), then closes itself; the user cannot close it while it works. The
// maintenance run (MV_fAufgaben) and the progress window of the member printouts (MV_fProgressbar) are such
// windows: each lays out its own fields below the common headline and does its own work.

#include <QDialog>
#include <QString>

class QLabel;
class QTimer;
class QVBoxLayout;

namespace members {

class SelfRunningDialog : public QDialog
{
    Q_OBJECT
public:
    QTimer *Timer() const { return m_timer; }
    QLabel *lblUeberschrift() const { return m_lblUeberschrift; }

public Q_SLOTS:
    // The timer's tick: runs the work once and closes the window.
    void Run();
    void reject() override;

protected:
    // The window named `objectName` with its caption and the headline above its fields; the timer runs from here on.
    SelfRunningDialog(const QString &objectName, const QString &caption, const QString &headline, QWidget *parent);

    // The window's work, run once by the first tick.
    virtual void work() = 0;
    // Where a window adds its fields, below the picture and the headline.
    QVBoxLayout *fields() const { return m_layout; }
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_unloading = false;
    bool m_ran = false;
    QTimer *m_timer;
    QLabel *m_imgBeschreibung;
    QLabel *m_lblUeberschrift;
    QVBoxLayout *m_layout;
};

} // namespace members
