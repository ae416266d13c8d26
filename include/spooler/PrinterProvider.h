#pragma once
// The platform printer as the spooler needs it: the installed printers, the current one, its orientation and the
// geometry of its sheet, and print jobs. One provider serves a spooler; tests hand in a fake one.

#include "spooler/PrintTarget.h"

#include <functional>
#include <memory>
#include <QList>
#include <QString>

namespace spooler {

struct PrinterInfo
{
    QString DeviceName;
    QString Port;
};

// Sizes of the sheet and of its printable area, and the unprintable offsets at the left and top, in twips, for one
// orientation of the printer.
struct PrinterGeometry
{
    double PageWidth = 0;
    double PageHeight = 0;
    double PrintableWidth = 0;
    double PrintableHeight = 0;
    double OffsetLeft = 0;
    double OffsetTop = 0;
};

// One print job: its pages are drawn onto target(), newPage() starts the next sheet, end() sends the job.
class PrintJob
{
public:
    virtual ~PrintJob() = default;
    virtual PrintTarget &target() = 0;
    virtual bool newPage() = 0;
    // False when the job could not be completed (the device refused it).
    virtual bool end() = 0;
};

class PrinterProvider
{
public:
    enum Orientation { Portrait = 1, Landscape = 2 };

    virtual ~PrinterProvider() = default;

    // The installed printers in the platform's order.
    virtual QList<PrinterInfo> printers() const = 0;
    // Device name of the current printer; empty when there is none.
    virtual QString currentPrinter() const = 0;
    virtual void setCurrentPrinter(const QString &deviceName) = 0;

    virtual int orientation() const = 0;
    virtual void setOrientation(int orientation) = 0;

    // The current printer's geometry in the given orientation (1 portrait, 2 landscape).
    virtual PrinterGeometry geometry(int orientation) const = 0;
    PrinterGeometry geometry() const { return geometry(orientation()); }

    // A job on the current printer in its current orientation; nullptr when none can be started (no printer,
    // or the user declined, for instance the name of a PDF file).
    virtual std::unique_ptr<PrintJob> beginJob(const QString &title) = 0;

    // The jobs begun between these two are one printout to the user (every document of a spooler, the copies of
    // one): a printer that writes a file asks for it once and puts every job into it; a printer of the platform
    // takes each job as it comes. `title` names the printout. endBatch answers false when the printout could not be
    // completed; a batch the user declined (no file chosen) is no failure.
    virtual void beginBatch(const QString & /*title*/) {}
    virtual bool endBatch() { return true; }
};

// One printout of many jobs for as long as it lives (beginBatch and endBatch of the printer); end() answers whether
// it was completed, the destructor ends an open one without the answer.
class PrintBatch
{
public:
    PrintBatch(std::shared_ptr<PrinterProvider> printer, const QString &title);
    ~PrintBatch();
    PrintBatch(const PrintBatch &) = delete;
    PrintBatch &operator=(const PrintBatch &) = delete;
    bool end();

private:
    std::shared_ptr<PrinterProvider> m_printer;
};

// The provider a new spooler takes: the one set here; else the platform's printers, made once by the factory that
// the windows library installs (QtPrinterProvider: Qt Print Support brings Qt Widgets along, so the model cannot
// make them itself); else a PDF printer of the spooler's own.
// Both are held in a platform::HookRegistry; setting one hands back the one set before.
std::shared_ptr<PrinterProvider> defaultPrinterProvider();
std::shared_ptr<PrinterProvider> setDefaultPrinterProvider(std::shared_ptr<PrinterProvider> provider);
using PrinterProviderFactory = std::function<std::shared_ptr<PrinterProvider>()>;
PrinterProviderFactory setPlatformPrinters(PrinterProviderFactory factory);

} // namespace spooler
