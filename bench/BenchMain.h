#pragma once
// The main function of every benchmark program: the application object the measured code needs (offscreen unless a
// platform is set), the heap tuned as the program tunes it, then the benchmarks; `atEnd` runs before the application
// object goes.

#include "platform/Heap.h"

#include <benchmark/benchmark.h>
#include <functional>
#include <QByteArray>
#include <QFile>
#include <QtGlobal>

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
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (atEnd)
        atEnd();
    return 0;
}
