#include "spooler/PrinterProvider.h"

#include "platform/HookRegistry.h"
#include "spooler/PdfPrinterProvider.h"

#include <utility>

namespace spooler {

namespace {
std::shared_ptr<PrinterProvider> &standard()
{
    static std::shared_ptr<PrinterProvider> provider;
    return provider;
}

struct PrinterProviderHooks
{
    PrinterProviderFactory platformPrinters;
};
using PrinterProviderHookRegistry = platform::HookRegistry<PrinterProviderHooks>;
} // namespace

std::shared_ptr<PrinterProvider> defaultPrinterProvider()
{
    const PrinterProviderFactory &platformPrinters =
        PrinterProviderHookRegistry::installed(&PrinterProviderHooks::platformPrinters);
    if (!standard() && platformPrinters)
        standard() = platformPrinters();
    if (standard())
        return standard();
    // Not kept as the default: a spooler made before the windows library installed the platform's printers must
    // not hold the later ones off.
    return std::make_shared<PdfPrinterProvider>();
}

void setDefaultPrinterProvider(std::shared_ptr<PrinterProvider> provider)
{
    standard() = std::move(provider);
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
