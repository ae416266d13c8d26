/*
 * Two sources move the same bar: a timer started in the constructor, and a slot that sets it from
 * a run's figures. Once the bar is full the timer stops, and nothing here starts it again, even if
 * the maximum grows later.
 */
#include "shell/fProgressbar.h"

#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

fProgressbar::fProgressbar(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fProgressbar"));
    setWindowTitle(QStringLiteral("Kalvera - Bitte warten"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_progress);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &fProgressbar::Timer1_Timer);
    m_timer->start();
}

void fProgressbar::objParent_ProgressBar(qint32 Wert, qint32 MaxWert)
{
    if (MaxWert > 0)
        m_progress->setMaximum(MaxWert);
    // Cut to the maximum set just above, since QProgressBar ignores a value outside its range: 120
    // of 100 shows as 100.
    if (Wert > 0)
        m_progress->setValue(qMin(Wert, m_progress->maximum()));
}

void fProgressbar::Timer1_Timer()
{
    if (m_progress->value() < m_progress->maximum())
        m_progress->setValue(m_progress->value() + 1);
    if (m_progress->value() >= m_progress->maximum())
        m_timer->stop();
}
