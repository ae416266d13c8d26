/*
 * Adds up the time between Start and Stop over several runs, in nanoseconds; a repeated Start or
 * Stop changes nothing.
 */
#include "dblayer/DBStopwatch.h"

#include <QLocale>

void DBStopwatch::Start()
{
    if (!m_running) {
        m_timer.start();
        m_running = true;
    }
}

void DBStopwatch::Stop()
{
    if (m_running) {
        m_accumulatedNs += m_timer.nsecsElapsed();
        m_running = false;
    }
}

void DBStopwatch::Reset()
{
    m_accumulatedNs = 0;
    // A running watch keeps running and counts from zero again.
    if (m_running)
        m_timer.restart();
}

double DBStopwatch::ElapsedTime() const
{
    const qint64 ns = m_accumulatedNs + (m_running ? m_timer.nsecsElapsed() : 0);
    return double(ns) / 1e9;
}

QString DBStopwatch::ElapsedTimeText() const
{
    return QLocale(QLocale::German, QLocale::Germany).toString(ElapsedTime(), 'f', 3) + QStringLiteral(" s");
}
