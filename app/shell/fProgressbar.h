#pragma once
// The please-wait window of opening a club: shown without blocking after the login, its bar creeps forward by one
// every second until it is full, so that the user sees the program is busy.

#include <QDialog>

class QProgressBar;
class QTimer;

class fProgressbar : public QDialog
{
    Q_OBJECT
public:
    explicit fProgressbar(QWidget *parent = nullptr);

    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value) { m_readOnly = value; }
    bool Test() const { return m_test; }
    void setTest(bool value) { m_test = value; }
    bool IsDirty() const { return false; }
    void Apply() {}
    void DoPrint() {}

    QTimer *Timer1() const { return m_timer; }
    QProgressBar *ProgressBar() const { return m_progress; }

public Q_SLOTS:
    // A run's progress: a MaxWert above 0 becomes the maximum, a Wert above 0 the value.
    void objParent_ProgressBar(qint32 Wert, qint32 MaxWert);
    // The timer's tick: one step further, stopping at the maximum.
    void Timer1_Timer();

private:
    QTimer *m_timer;
    QProgressBar *m_progress;
    bool m_readOnly = false;
    bool m_test = false;
};
