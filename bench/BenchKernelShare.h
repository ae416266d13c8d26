#pragma once
// The kernel's part of a benchmark's CPU time, for the runs that write much: a run's pages cost twice there, in the
// rollback journal and in the club's file, and the benchmark's CPU time holds this share besides SQLite's own work.

#include <algorithm>
#include <benchmark/benchmark.h>
#include <QByteArray>
#include <QFile>
#include <sys/resource.h>

namespace benchrun {

// What the kernel did for the process so far: its CPU time, the bytes and calls the process wrote (the rollback
// journal and the club's file; /proc/self/io) and the page faults of the memory it took.
struct KernelShare
{
    double systemMs = 0;
    double writtenMB = 0;
    double writes = 0;
    double faults = 0;

    static KernelShare now()
    {
        KernelShare share;
        rusage usage{};
        if (getrusage(RUSAGE_SELF, &usage) == 0) {
            share.systemMs = double(usage.ru_stime.tv_sec) * 1e3 + double(usage.ru_stime.tv_usec) / 1e3;
            share.faults = double(usage.ru_minflt + usage.ru_majflt);
        }
        QFile io(QStringLiteral("/proc/self/io"));
        if (io.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : io.readAll().split('\n')) {
                if (line.startsWith("wchar:"))
                    share.writtenMB = line.mid(6).trimmed().toDouble() / (1024 * 1024);
                else if (line.startsWith("syscw:"))
                    share.writes = line.mid(6).trimmed().toDouble();
            }
        }
        return share;
    }
    KernelShare operator-(const KernelShare &before) const
    {
        return {systemMs - before.systemMs, writtenMB - before.writtenMB, writes - before.writes,
                faults - before.faults};
    }
    KernelShare &operator+=(const KernelShare &more)
    {
        systemMs += more.systemMs;
        writtenMB += more.writtenMB;
        writes += more.writes;
        faults += more.faults;
        return *this;
    }
    // Per iteration, beside the benchmark's times.
    void report(benchmark::State &state) const
    {
        const double iterations = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
        state.counters["Kern_ms"] = systemMs / iterations;
        state.counters["Geschrieben_MB"] = writtenMB / iterations;
        state.counters["Schreibaufrufe"] = writes / iterations;
        state.counters["Seitenfehler"] = faults / iterations;
    }
};

} // namespace benchrun
