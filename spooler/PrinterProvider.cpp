#include "spooler/PrinterProvider.h"

#include "spooler/PdfPrinterProvider.h"

namespace spooler {

namespace {
std::shared_ptr<PrinterProvider> &standard()
{
    static std::shared_ptr<PrinterProvider> provider;
    return provider;
}

PrinterProviderFactory &platformPrinters()
{
    static PrinterProviderFactory factory;
    return factory;
}
} // namespace

std::shared_ptr<PrinterProvider> defaultPrinterProvider()
{
    if (!standard() && platformPrinters())
        standard() = platformPrinters()();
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

PrinterProviderFactory setPlatformPrinters(PrinterProviderFactory factory)
{
    PrinterProviderFactory previous = std::move(platformPrinters());
    platformPrinters() = std::move(factory);
    return previous;
}

} // namespace spooler
