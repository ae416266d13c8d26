#pragma once
// The main function of every benchmark program: the application object the measured code needs (offscreen unless a
// platform is set), the heap tuned as the program tunes it, then the benchmarks; `atEnd` runs before the application
// object goes. The program ends with 1 when a benchmark failed (skipped with an error, or a failure noted by
// benchrun::noteFailure) or none matched the filter, so that a broken benchmark fails the tests that run it.
//
// `--smoke` is the tests' run: every benchmark once, on a fiftieth of its data (benchrun::scaled), to show that it
// still runs and still finds what it measures; its figures mean nothing.

#include "platform/Heap.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <functional>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>
#include <vector>

namespace benchrun {

inline bool smokeRun = false;
inline bool failureNoted = false;

// A count of the measured data: as given, or a fiftieth of it (at least one) in the smoke run. Read while the
// benchmarks run, never in a static initialiser: the run's kind is known only once main has read its arguments.
inline int scaled(int count)
{
    return smokeRun ? std::max(1, count / 50) : count;
}

// A failure found outside a benchmark's own checks (errors its club's layer reported): told on stderr, and the
// program ends with 1.
inline void noteFailure(const QString &what)
{
    std::fprintf(stderr, "Fehler: %s\n", qPrintable(what));
    failureNoted = true;
}

// Hands every report to the reporter the flags chose (--benchmark_format) and notes whether a run failed.
class FailureNotingReporter : public benchmark::BenchmarkReporter
{
public:
    explicit FailureNotingReporter(benchmark::BenchmarkReporter &shown) : m_shown(shown) {}
    bool ReportContext(const Context &context) override { return m_shown.ReportContext(context); }
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            m_failed = m_failed || run.error_occurred;
        m_shown.ReportRuns(runs);
    }
    void Finalize() override { m_shown.Finalize(); }
    bool failed() const { return m_failed; }

private:
    benchmark::BenchmarkReporter &m_shown;
    bool m_failed = false;
};

} // namespace benchrun

// The process's peak resident memory in MB (Linux), and its reset to what it holds now: the peak of a piece of work
// is read after a reset before it.
inline double peakMemoryMB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}
inline void resetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

template <class Application> int runBenchmarks(int argc, char **argv, const std::function<void()> &atEnd = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    platform::tuneHeap();
    // The benchmark library's arguments: --smoke is this program's own and stands for one short run of each.
    static char onePass[] = "--benchmark_min_time=0";
    std::vector<char *> arguments;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0)
            benchrun::smokeRun = true;
        else
            arguments.push_back(argv[i]);
    }
    if (benchrun::smokeRun)
        arguments.insert(arguments.begin() + 1, onePass);
    int count = int(arguments.size());
    arguments.push_back(nullptr);
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;
    benchrun::FailureNotingReporter reporter(*benchmark::CreateDefaultDisplayReporter());
    const size_t matched = benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (atEnd)
        atEnd();
    return matched == 0 || reporter.failed() || benchrun::failureNoted ? 1 : 0;
}
