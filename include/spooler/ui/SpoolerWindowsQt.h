#pragma once
// The spooler's windows behind the document model's seam (spooler/SpoolerWindows.h): the printer chooser and the
// preview, both shown through platform::ShowModal, and the platform's printers through Qt Print Support.

#include <memory>

class clsDokumente;

namespace spooler {

class PrinterProvider;

// The chooser (fDruckerAuswahl) on the job's printer; false when it was cancelled.
bool druckerWaehlen(const std::shared_ptr<PrinterProvider> &printer);
// The preview (fDruckvorschau) of the whole job, maximised.
void vorschauZeigen(const std::shared_ptr<clsDokumente> &job);

// Installs the two windows and the platform's printers wherever nothing is installed yet, so that a test's script
// stays. It runs by itself when the application object is made; calling it again changes nothing.
void installSpoolerWindows();

} // namespace spooler
