#pragma once
// The stopwatch of the timing log: program loads and member openings are timed in fractions of a millisecond, so
// it reads the monotonic high-resolution clock directly and subtracts its own calibrated overhead.

#include <QString>
#include <QtGlobal>

class clsTimer
{
public:
    clsTimer() = default;

    // Measures two immediately consecutive clock reads and keeps that time as the offset RunTime subtracts.
    void Calibrieren();
    void Start();
    void Halt();
    // Milliseconds from Start to Halt, less the calibrated offset.
    double RunTime() const;
    // RunTime as "0,00 ms".
    QString GetTime() const;

private:
    static quint64 counter();

    quint64 m_start = 0;
    quint64 m_stop = 0;
    double m_offset = 0;
};

namespace shell {

// The program's one stopwatch.
clsTimer &Timer();

} // namespace shell
