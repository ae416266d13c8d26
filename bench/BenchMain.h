#pragma once
// The main function of every benchmark program: the application object the measured code needs (offscreen unless a
// platform is set), the heap tuned as the program tunes it, then the benchmarks; `atEnd` runs before the application
// object goes.

#include "platform/Heap.h"

#include <benchmark/benchmark.h>
#include <functional>
#include <QByteArray>
#include <QtGlobal>

template <class Application>
int runBenchmarks(int argc, char **argv, const std::function<void()> &atEnd = {})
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
