#include "spooler/PrinterProvider.h"

#include "platform/HookRegistry.h"
#include "spooler/PdfPrinterProvider.h"

#include <utility>

namespace spooler {

namespace {
struct PrinterProviderHooks
{
    // The provider set (a test's fake one) or the one the platform's printers made on first use.
    std::shared_ptr<PrinterProvider> standard;
    PrinterProviderFactory platformPrinters;
};
using PrinterProviderHookRegistry = platform::HookRegistry<PrinterProviderHooks>;
} // namespace

std::shared_ptr<PrinterProvider> defaultPrinterProvider()
{
    if (const std::shared_ptr<PrinterProvider> &standard =
            PrinterProviderHookRegistry::installed(&PrinterProviderHooks::standard))
        return standard;
    if (const PrinterProviderFactory &platformPrinters =
            PrinterProviderHookRegistry::installed(&PrinterProviderHooks::platformPrinters)) {
        std::shared_ptr<PrinterProvider> made = platformPrinters();
        PrinterProviderHookRegistry::install(&PrinterProviderHooks::standard, made);
        if (made)
            return made;
    }
    // Not kept as the default: a spooler made before the windows library installed the platform's printers must
    // not hold the later ones off.
    return std::make_shared<PdfPrinterProvider>();
}

std::shared_ptr<PrinterProvider> setDefaultPrinterProvider(std::shared_ptr<PrinterProvider> provider)
{
    return PrinterProviderHookRegistry::install(&PrinterProviderHooks::standard, std::move(provider));
}

PrintBatch::PrintBatch(std::shared_ptr<PrinterProvider> printer, const QString &title) : m_printer(std::move(printer))
{
    if (m_printer)
        m_printer->beginBatch(title);
}

PrintBatch::~PrintBatch()
{
    end();
}

bool PrintBatch::end()
{
    const std::shared_ptr<PrinterProvider> printer = std::exchange(m_printer, nullptr);
    return !printer || printer->endBatch();
}

PrinterProviderFactory setPlatformPrinters(PrinterProviderFactory factory)
{
    return PrinterProviderHookRegistry::install(&PrinterProviderHooks::platformPrinters, std::move(factory));
}

} // namespace spooler
