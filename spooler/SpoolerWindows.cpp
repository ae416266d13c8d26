/*
 * Lets the spooler have a printer chosen and a preview shown through installed handlers, so that
 * it needs no window classes of its own.
 */
#include "spooler/SpoolerWindows.h"

#include "platform/HookRegistry.h"

#include <utility>

namespace spooler {

namespace {
struct SpoolerWindowHooks
{
    // Its answer is the result of choosePrinter; clsDokumente takes false as a cancelled job.
    PrinterChoiceHandler printerChoice;
    PreviewHandler preview;
};
using SpoolerWindowHookRegistry = platform::HookRegistry<SpoolerWindowHooks>;
} // namespace

bool choosePrinter(const std::shared_ptr<PrinterProvider> &printer)
{
    // Without a handler the printer as set up counts as chosen.
    return SpoolerWindowHookRegistry::callOr(&SpoolerWindowHooks::printerChoice, true, printer);
}

PrinterChoiceHandler setPrinterChoiceHandler(PrinterChoiceHandler handler)
{
    return SpoolerWindowHookRegistry::install(&SpoolerWindowHooks::printerChoice, std::move(handler));
}

void showPreview(const std::shared_ptr<clsDokumente> &job)
{
    // Without a handler no preview appears, and the caller gets no sign of it.
    if (const PreviewHandler &handler = SpoolerWindowHookRegistry::installed(&SpoolerWindowHooks::preview))
        handler(job);
}

PreviewHandler setPreviewHandler(PreviewHandler handler)
{
    return SpoolerWindowHookRegistry::install(&SpoolerWindowHooks::preview, std::move(handler));
}

} // namespace spooler
