#include "spooler/SpoolerWindows.h"

#include <utility>

namespace spooler {

namespace {
PrinterChoiceHandler &printerChoiceHandler()
{
    static PrinterChoiceHandler installed;
    return installed;
}

PreviewHandler &previewHandler()
{
    static PreviewHandler installed;
    return installed;
}
} // namespace

bool choosePrinter(const std::shared_ptr<PrinterProvider> &printer)
{
    return !printerChoiceHandler() || printerChoiceHandler()(printer);
}

PrinterChoiceHandler setPrinterChoiceHandler(PrinterChoiceHandler handler)
{
    return std::exchange(printerChoiceHandler(), std::move(handler));
}

void showPreview(const std::shared_ptr<clsDokumente> &job)
{
    if (previewHandler())
        previewHandler()(job);
}

PreviewHandler setPreviewHandler(PreviewHandler handler)
{
    return std::exchange(previewHandler(), std::move(handler));
}

} // namespace spooler
