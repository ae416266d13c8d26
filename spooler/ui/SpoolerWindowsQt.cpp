#include "spooler/ui/SpoolerWindowsQt.h"

#include "basAllgemein.h"
#include "platform/Dialogs.h"
#include "platform/WaitIndicator.h"
#include "spooler/PrinterProvider.h"
#include "spooler/SpoolerWindows.h"
#include "spooler/ui/fDruckerAuswahl.h"
#include "spooler/ui/fDruckvorschau.h"
#include "spooler/ui/QtPrinterProvider.h"

#include <QCoreApplication>
#include <QDialog>

namespace spooler {

bool druckerWaehlen(const std::shared_ptr<PrinterProvider> &printer)
{
    fDruckerAuswahl auswahl(printer);
    return platform::ShowModal(auswahl) == QDialog::Accepted;
}

void vorschauZeigen(const std::shared_ptr<clsDokumente> &job)
{
    // Filling the window draws the first page, which takes a moment on long reports.
    platform::ShowSanduhr();
    fDruckvorschau vorschau;
    vorschau.setParentObj(job);
    platform::ShowStandardZeiger();
    vorschau.setWindowState(Qt::WindowMaximized);
    platform::ShowModal(vorschau);
}

void installSpoolerWindows()
{
    if (PrinterChoiceHandler current = setPrinterChoiceHandler(nullptr))
        setPrinterChoiceHandler(std::move(current));
    else
        setPrinterChoiceHandler(druckerWaehlen);
    if (PreviewHandler current = setPreviewHandler(nullptr))
        setPreviewHandler(std::move(current));
    else
        setPreviewHandler(vorschauZeigen);
    if (PrinterProviderFactory current = setPlatformPrinters(nullptr))
        setPlatformPrinters(std::move(current));
    else
        setPlatformPrinters([] { return std::make_shared<QtPrinterProvider>(); });
}

} // namespace spooler

namespace {
// Runs when the application object is made (or at once, when the library is loaded later than that), so that every
// program with the spooler's windows has them behind the model without a call of its own.
void installWithApplication()
{
    spooler::installSpoolerWindows();
}
} // namespace
Q_COREAPP_STARTUP_FUNCTION(installWithApplication)
