#include "spooler/SpoolerWindows.h"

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

template <typename Handler> Handler replace(Handler &slot, Handler replacement)
{
    Handler previous = std::move(slot);
    slot = std::move(replacement);
    return previous;
}
} // namespace

void choosePrinter(const std::shared_ptr<PrinterProvider> &printer)
{
    if (printerChoiceHandler())
        printerChoiceHandler()(printer);
}

PrinterChoiceHandler setPrinterChoiceHandler(PrinterChoiceHandler handler)
{
    return replace(printerChoiceHandler(), std::move(handler));
}

void showPreview(const std::shared_ptr<clsDokumente> &job)
{
    if (previewHandler())
        previewHandler()(job);
}

PreviewHandler setPreviewHandler(PreviewHandler handler)
{
    return replace(previewHandler(), std::move(handler));
}

} // namespace spooler
