#include "shell/clsTimer.h"

#include "platform/BasicConversions.h"

#include <chrono>

quint64 clsTimer::counter()
{
    return quint64(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

void clsTimer::Calibrieren()
{
    const quint64 first = counter();
    const quint64 second = counter();
    m_offset = double(second - first) / 1.0e6;
}

void clsTimer::Start()
{
    m_start = counter();
}

void clsTimer::Halt()
{
    m_stop = counter();
}

double clsTimer::RunTime() const
{
    // Unsigned difference as the counter is read; a Halt before Start is no sensible measurement either way.
    return double(qint64(m_stop - m_start)) / 1.0e6 - m_offset;
}

QString clsTimer::GetTime() const
{
    return conv::Format(RunTime(), QStringLiteral("0.00")) + QStringLiteral(" ms");
}

namespace shell {

clsTimer &Timer()
{
    static clsTimer timer;
    return timer;
}

} // namespace shell
