// libFuzzer's entry for one fuzz target, named by KALVERA_FUZZ_ENTRY when the target is built.
#include "FuzzTargets.h"

#include <QGuiApplication>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Fonts and the layout of a letter need Qt's application for the screen, here without one.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return KALVERA_FUZZ_ENTRY(data, size);
}
