#pragma once
// A stopwatch for the timing log of long loads.

#include <QElapsedTimer>
#include <QString>

class DBStopwatch
{
public:
    void Start();
    void Stop();
    void Reset();
    double ElapsedTime() const;      // seconds
    QString ElapsedTimeText() const; // "0,125 s"

private:
    QElapsedTimer m_timer;
    qint64 m_accumulatedNs = 0;
    bool m_running = false;
};
