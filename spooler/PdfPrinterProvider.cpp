#include "spooler/PdfPrinterProvider.h"

#include "PainterPrintJob.h"
#include "platform/FileDialogs.h"

#include <QDir>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>

namespace spooler {

namespace {
constexpr double TwipsPerPoint = 20.0;
// Fine enough that every twip position lands on its own device unit.
constexpr int Aufloesung = 1440;

QString &pdfFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString PdfPrinterProvider::druckerName()
{
    return QStringLiteral("PDF-Datei");
}

QList<PrinterInfo> PdfPrinterProvider::printers() const
{
    return {{druckerName(), QString()}};
}

PrinterGeometry PdfPrinterProvider::geometry(int orientation) const
{
    QSizeF blatt = QPageSize(QPageSize::A4).size(QPageSize::Point) * TwipsPerPoint;
    if (orientation == Landscape)
        blatt.transpose();
    return {blatt.width(), blatt.height(), blatt.width(), blatt.height(), 0, 0};
}

void PdfPrinterProvider::setFolder(const QString &folder)
{
    pdfFolder() = folder;
}

QString PdfPrinterProvider::folder()
{
    return pdfFolder();
}

QString PdfPrinterProvider::askFile(const QString &title)
{
    QString name = title.trimmed().isEmpty() ? QStringLiteral("Ausdruck") : title.trimmed();
    name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
    // A club's export folder that is missing (not made yet, or on a drive that is gone) leaves the home folder.
    const QDir start = !pdfFolder().isEmpty() && QDir(pdfFolder()).exists() ? QDir(pdfFolder()) : QDir::home();
    return platform::GetSaveFileName(QStringLiteral("Als PDF-Datei speichern"),
                                     start.filePath(name + QStringLiteral(".pdf")),
                                     QStringLiteral("PDF-Dateien (*.pdf)|*.pdf"));
}

std::unique_ptr<PrintJob> PdfPrinterProvider::beginJob(const QString &title)
{
    const QString datei = askFile(title);
    if (datei.isEmpty())
        return nullptr;
    auto writer = std::make_unique<QPdfWriter>(datei);
    writer->setPageSize(QPageSize(QPageSize::A4));
    writer->setPageOrientation(m_orientation == Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    writer->setResolution(Aufloesung);
    writer->setTitle(title);
    writer->setCreator(QStringLiteral("Kalvera"));
    auto job = std::make_unique<PainterPrintJob>(std::move(writer));
    if (!job->begin())
        return nullptr;
    return job;
}

} // namespace spooler
