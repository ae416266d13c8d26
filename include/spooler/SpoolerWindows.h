#pragma once
// The windows a print job opens: the printer chooser when its first document is added, and the preview. The
// document model asks for them through these handlers and so never sees a widget; the spooler's windows library
// (ZR_DruckspoolerUI, installSpoolerWindows) installs its chooser and preview when the application object is made,
// and tests of the model script them.

#include <functional>
#include <memory>

class clsDokumente;

namespace spooler {

class PrinterProvider;

// Lets the user choose the printer a new job is laid out for, previewed on and printed to; the chosen one becomes
// the provider's current printer. Without a handler the current printer stays.
using PrinterChoiceHandler = std::function<void(const std::shared_ptr<PrinterProvider> &printer)>;
void choosePrinter(const std::shared_ptr<PrinterProvider> &printer);
PrinterChoiceHandler setPrinterChoiceHandler(PrinterChoiceHandler handler);

// Shows the whole job modally, document 1 page 1 first; the user prints from there. Without a handler nothing is
// shown.
using PreviewHandler = std::function<void(const std::shared_ptr<clsDokumente> &job)>;
void showPreview(const std::shared_ptr<clsDokumente> &job);
PreviewHandler setPreviewHandler(PreviewHandler handler);

} // namespace spooler
