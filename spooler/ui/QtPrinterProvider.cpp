/*
 * Offers the printers known to Qt: their list, the current choice, the page geometry in twips and
 * the print job. When there are none, all four come from m_pdf instead. printers() asks the system
 * on each call, while the other methods work with the list read last and load it only if that has
 * not happened yet. The geometry is measured once per printer and orientation and then kept.
 */
#include "spooler/ui/QtPrinterProvider.h"

#include "PainterPrintJob.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace spooler {

namespace {
constexpr double TwipsPerPoint = 20.0;

QPageLayout::Orientation qtOrientation(int orientation)
{
    return orientation == PrinterProvider::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}
} // namespace

void QtPrinterProvider::XX_Laden() const
{
    m_drucker.clear();
    const QList<QPrinterInfo> installed = QPrinterInfo::availablePrinters();
    for (const QPrinterInfo &info : installed)
        m_drucker.append({info.printerName(), info.location()});
    m_standard = QPrinterInfo::defaultPrinterName();
    m_geladen = true;
}

bool QtPrinterProvider::ohneDrucker() const
{
    // The flag, not an empty list, tells whether the system was asked; otherwise a machine without
    // printers would be asked each time.
    if (!m_geladen)
        XX_Laden();
    return m_drucker.isEmpty();
}

QList<PrinterInfo> QtPrinterProvider::printers() const
{
    XX_Laden();
    return m_drucker.isEmpty() ? m_pdf.printers() : m_drucker;
}

QString QtPrinterProvider::currentPrinter() const
{
    if (ohneDrucker())
        return m_pdf.currentPrinter();
    // The printer set by setCurrentPrinter wins if it is in the list, then the system's default,
    // then the first entry. The default is only noted and the loop runs on, because the chosen
    // printer may come later.
    QString result = m_drucker.first().DeviceName;
    for (const PrinterInfo &info : std::as_const(m_drucker)) {
        if (info.DeviceName == m_current)
            return m_current;
        if (info.DeviceName == m_standard)
            result = m_standard;
    }
    return result;
}

void QtPrinterProvider::setCurrentPrinter(const QString &deviceName)
{
    // The name is not checked here; currentPrinter passes over one that is not in the list.
    m_current = deviceName;
}

void QtPrinterProvider::setOrientation(int value)
{
    // A value other than Landscape counts as portrait. m_pdf is kept in step, as it takes the job
    // when there is no printer.
    m_orientation = value == Landscape ? Landscape : Portrait;
    m_pdf.setOrientation(m_orientation);
}

PrinterGeometry QtPrinterProvider::geometry(int orientation) const
{
    if (ohneDrucker())
        return m_pdf.geometry(orientation);
    const QString name = currentPrinter();
    // The orientation is part of the key because turning the sheet changes its measures.
    const QString key = name + QLatin1Char('|') + QString::number(orientation);
    auto it = m_geometries.constFind(key);
    if (it != m_geometries.constEnd())
        return *it;

    QPrinter printer(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(qtOrientation(orientation));
    const QRectF blatt = printer.paperRect(QPrinter::Point);
    const QRectF druckbereich = printer.pageRect(QPrinter::Point);
    PrinterGeometry result;
    // Qt measures in points here, and a point is 20 twips: a width of 595 points becomes 11900.
    result.PageWidth = blatt.width() * TwipsPerPoint;
    result.PageHeight = blatt.height() * TwipsPerPoint;
    result.PrintableWidth = druckbereich.width() * TwipsPerPoint;
    result.PrintableHeight = druckbereich.height() * TwipsPerPoint;
    result.OffsetLeft = (druckbereich.left() - blatt.left()) * TwipsPerPoint;
    result.OffsetTop = (druckbereich.top() - blatt.top()) * TwipsPerPoint;
    m_geometries.insert(key, result);
    return result;
}

std::unique_ptr<PrintJob> QtPrinterProvider::beginJob(const QString &title)
{
    if (ohneDrucker())
        return m_pdf.beginJob(title);
    auto printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(currentPrinter()), QPrinter::HighResolution);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(qtOrientation(m_orientation));
    // Puts the painter's origin at the corner of the area inside the margins, the same corner from
    // which geometry() derives the offsets.
    printer->setFullPage(false);
    printer->setDocName(title);
    auto job = std::make_unique<PainterPrintJob>(std::move(printer));
    if (!job->begin())
        return nullptr;
    return job;
}

} // namespace spooler
