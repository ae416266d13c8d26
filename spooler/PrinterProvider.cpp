#include "spooler/PrinterProvider.h"

#include "spooler/QtPrinterProvider.h"

namespace spooler {

namespace {
std::shared_ptr<PrinterProvider> &standard()
{
    static std::shared_ptr<PrinterProvider> provider;
    return provider;
}
} // namespace

std::shared_ptr<PrinterProvider> defaultPrinterProvider()
{
    if (!standard())
        standard() = std::make_shared<QtPrinterProvider>();
    return standard();
}

void setDefaultPrinterProvider(std::shared_ptr<PrinterProvider> provider)
{
    standard() = std::move(provider);
}

} // namespace spooler
