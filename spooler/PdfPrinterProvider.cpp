#include "spooler/PdfPrinterProvider.h"

#include "PainterPrintJob.h"
#include "platform/ClubFolder.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"

#include <QDir>
#include <QPageSize>
#include <QPdfWriter>
#include <utility>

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
    // A club's export folder that is missing (not made yet, or on a drive that is gone) leaves the home folder.
    // A link at its name, or on the way to it below the club's folder, is not followed there either.
    const QDir start = !pdfFolder().isEmpty() && platform::entryAt(pdfFolder()) == platform::HeldFolder::Entry::Folder
                           ? QDir(pdfFolder())
                           : QDir::home();
    return platform::GetSaveFileNameOfKind(
        QStringLiteral("Als PDF-Datei speichern"),
        start.filePath(platform::fileNameFromTitle(title, QStringLiteral("Ausdruck")) + QStringLiteral(".pdf")),
        QStringLiteral("PDF-Dateien (*.pdf)|*.pdf"), {QStringLiteral(".pdf")});
}

namespace {

// A PDF file of one printout, asked for and begun; nullptr when the user chose none or it cannot be written (said).
std::unique_ptr<PainterPrintJob> beginPdfFile(const QString &title, int orientation)
{
    const QString datei = PdfPrinterProvider::askFile(title);
    if (datei.isEmpty())
        return nullptr;
    // Written beside its place and renamed over whatever lies at the name, a link included, as every file the
    // program writes: what a link there points to stays as it was.
    auto file = std::make_unique<platform::ReplacingFile>(datei);
    if (!file->open()) {
        platform::MsgBox(QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2")
                             .arg(QDir::toNativeSeparators(datei), file->errorString()),
                         platform::vbInformation, QStringLiteral("Hinweis"));
        return nullptr;
    }
    auto writer = std::make_unique<QPdfWriter>(file->device());
    writer->setPageSize(QPageSize(QPageSize::A4));
    writer->setPageOrientation(orientation == PrinterProvider::Landscape ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait);
    writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    writer->setResolution(Aufloesung);
    writer->setTitle(title);
    writer->setCreator(QStringLiteral("Kalvera"));
    auto job = std::make_unique<PainterPrintJob>(std::move(writer), std::move(file));
    if (!job->begin())
        return nullptr;
    return job;
}

} // namespace

// The one file of a printout of many jobs: asked for by its first job; declined, no later job asks again.
struct PdfPrinterProvider::Batch
{
    QString title;
    int depth = 1;
    bool declined = false;
    std::unique_ptr<PainterPrintJob> file;
};

namespace {

// A job of a batch: its sheets go into the batch's file, which the batch's end completes.
class PdfBatchJob : public PrintJob
{
public:
    explicit PdfBatchJob(std::shared_ptr<PdfPrinterProvider::Batch> batch) : m_batch(std::move(batch)) {}
    PrintTarget &target() override { return m_batch->file->target(); }
    bool newPage() override { return m_batch->file->newPage(); }
    bool end() override
    {
        m_batch->file->target().flush();
        return true;
    }

private:
    std::shared_ptr<PdfPrinterProvider::Batch> m_batch;
};

} // namespace

std::unique_ptr<PrintJob> PdfPrinterProvider::beginJob(const QString &title)
{
    if (!m_batch)
        return beginPdfFile(title, m_orientation);
    Batch &batch = *m_batch;
    if (batch.declined)
        return nullptr;
    if (!batch.file) {
        batch.file = beginPdfFile(batch.title.trimmed().isEmpty() ? title : batch.title, m_orientation);
        batch.declined = !batch.file;
        if (!batch.file)
            return nullptr;
    } else if (!batch.file->nextSheet(m_orientation == Landscape ? QPageLayout::Landscape : QPageLayout::Portrait)) {
        return nullptr;
    }
    return std::make_unique<PdfBatchJob>(m_batch);
}

void PdfPrinterProvider::beginBatch(const QString &title)
{
    // A printout inside another one belongs to the outer one.
    if (m_batch) {
        ++m_batch->depth;
        return;
    }
    m_batch = std::make_shared<Batch>();
    m_batch->title = title;
}

bool PdfPrinterProvider::endBatch()
{
    if (!m_batch || --m_batch->depth > 0)
        return true;
    const std::shared_ptr<Batch> batch = std::exchange(m_batch, nullptr);
    return !batch->file || batch->file->end();
}

} // namespace spooler
