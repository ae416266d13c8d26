#pragma once
// The memory a piece of work takes at its peak, this process's own from now on: the system's count of the process's
// peak is set back to what the process holds now (Linux, /proc/self/clear_refs), so that no earlier peak hides the
// work's; the work's growth is then the highest the process held since, less what it held at the start.

#include <QByteArray>
#include <QFile>

class PeakMemory
{
public:
    PeakMemory() : m_counts(setBack()), m_before(kilobytes("VmRSS:")) {}

    // Whether the system lets the peak be set back; without it the growth means nothing.
    bool counts() const { return m_counts && m_before > 0; }
    // Kilobytes above what the process held at the start, at the highest since.
    qint64 growthKB() const { return kilobytes("VmHWM:") - m_before; }

private:
    static bool setBack()
    {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
    }

    static qint64 kilobytes(const char *field)
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith(field))
                return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
        return 0;
    }

    bool m_counts;
    qint64 m_before;
};
