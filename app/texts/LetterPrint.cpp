#include "texts/LetterPrint.h"

#include "platform/CopyFiles.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/RichTextPages.h"
#include "spooler/PdfPrinterProvider.h"
#include "spooler/SpoolerWindows.h"
#include "texts/ConverterProcess.h"
#include "texts/LetterPrintOptions.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <thread>

namespace texts {

namespace {

// Below this many letters a single piece is quicker than starting pieces and joining their files.
constexpr size_t LettersForPieces = 200;
constexpr int MostPieces = 8;
constexpr int JoinTimeoutMs = 300000;
// The joined letters are the program's own file, made just now; the bound only keeps the copy within what a disk
// holds of letters.
constexpr platform::CopyKind joinedLetters{{64LL << 30, "die Briefe als PDF-Datei"}};

// One letter as it stands: its range of pages as often as asked. `started` tells whether a page was printed
// before, so that the next one starts a new sheet.
void printCopies(const richtext::Document &letter, const PrintRange &range, QPainter &painter,
                 QPagedPaintDevice &device, bool &started)
{
    for (int copy = 0; copy < range.copies; ++copy)
        if (richtext::printPages(letter, painter, device, started, range.from, range.to) > 0)
            started = true;
}

// The letters of rows [from, to) merged into `letter` one after another, onto the painter's device.
void printRows(richtext::Document &letter, const std::vector<clsTXDOKUMENTE_DATASOURCEItem *> &rows, size_t from,
               size_t to, const std::vector<MergeEntry> &entries, const PrintRange &range, QPainter &painter,
               QPagedPaintDevice &device)
{
    DocumentMergeTarget target(letter);
    bool started = false;
    for (size_t r = from; r < to; ++r) {
        applyDatasource(*rows[r], rows, entries, 0, target);
        printCopies(letter, range, painter, device, started);
    }
}

// The letters of rows [from, to) into one PDF file; without rows the letter as it stands.
bool printRange(richtext::Document &letter, const std::vector<clsTXDOKUMENTE_DATASOURCEItem *> &rows, size_t from,
                size_t to, const std::vector<MergeEntry> &entries, const PrintRange &range, const QString &path,
                QString *error)
{
    return richtext::writePdfWith(
        letter.page, path,
        [&](QPainter &painter, QPagedPaintDevice &device) {
            if (rows.empty()) {
                bool started = false;
                printCopies(letter, range, painter, device, started);
            } else {
                printRows(letter, rows, from, to, entries, range, painter, device);
            }
        },
        error);
}

// The letters on a printer of the system, under the document name "-".
bool printOnPrinter(richtext::Document &letter, const std::vector<clsTXDOKUMENTE_DATASOURCEItem *> &rows,
                    const std::vector<MergeEntry> &entries, const PrintRange &range, const QString &printerName,
                    QString *error)
{
    QPrinter printer(QPrinterInfo::printerInfo(printerName), QPrinter::HighResolution);
    printer.setPageLayout(richtext::pageLayoutOf(letter.page));
    printer.setDocName(QStringLiteral("-"));
    QPainter painter;
    if (painter.begin(&printer)) {
        if (rows.empty()) {
            bool started = false;
            printCopies(letter, range, painter, printer, started);
        } else {
            printRows(letter, rows, 0, rows.size(), entries, range, painter, printer);
        }
        if (painter.end())
            return true;
    }
    *error = QStringLiteral("Der Drucker \"%1\" hat den Druckauftrag nicht angenommen.").arg(printerName);
    return false;
}

} // namespace

bool printLetters(richtext::Document &letter, const std::vector<clsTXDOKUMENTE_DATASOURCEItem *> &rows,
                  const std::vector<MergeEntry> &entries, const QString &title)
{
    const std::shared_ptr<spooler::PrinterProvider> printer = spooler::defaultPrinterProvider();
    if (!spooler::choosePrinter(printer))
        return false;
    const QString printerName = printer ? printer->currentPrinter() : QString();
    LetterPrintOptions options(richtext::Pages(letter).count());
    if (platform::ShowModal(options) != QDialog::Accepted)
        return false;
    const PrintRange range = options.range();
    QString error;
    bool printed = false;
    if (printerName.isEmpty() || printerName == spooler::PdfPrinterProvider::druckerName()) {
        const QString path = spooler::PdfPrinterProvider::askFile(title);
        if (path.isEmpty())
            return false;
        printed = printLettersToPdf(letter, rows, entries, path, &error, 0, range);
    } else {
        printed = printOnPrinter(letter, rows, entries, range, printerName, &error);
    }
    if (!printed)
        platform::MsgBox(error, platform::vbExclamation, platform::noticeTitle);
    return printed;
}

bool printLettersToPdf(richtext::Document &letter, const std::vector<clsTXDOKUMENTE_DATASOURCEItem *> &rows,
                       const std::vector<MergeEntry> &entries, const QString &path, QString *error, int parts,
                       const PrintRange &range)
{
    // The pieces are joined by pdfunite; without it the letters print in one piece.
    const bool joinable = !QStandardPaths::findExecutable(QStringLiteral("pdfunite")).isEmpty();
    if (parts <= 0)
        parts = rows.size() >= LettersForPieces ? std::min(QThread::idealThreadCount(), MostPieces) : 1;
    parts = int(std::min<size_t>(size_t(std::max(parts, 1)), rows.size()));
    if (parts <= 1 || !joinable)
        return printRange(letter, rows, 0, rows.size(), entries, range, path, error);

    // Each piece merges into a copy of its own of the letter as it stands.
    const QByteArray stored = letter.serialized();
    QTemporaryDir folder;
    std::vector<QString> files;
    std::vector<char> printed(size_t(parts), 0);
    std::vector<std::thread> pieces;
    for (int p = 0; p < parts; ++p) {
        files.push_back(folder.filePath(QStringLiteral("teil%1.pdf").arg(p)));
        const size_t from = rows.size() * size_t(p) / size_t(parts);
        const size_t to = rows.size() * size_t(p + 1) / size_t(parts);
        pieces.emplace_back([&, p, from, to] {
            richtext::Document copy;
            printed[size_t(p)] = copy.deserializeCopy(stored) &&
                                 printRange(copy, rows, from, to, entries, range, files[size_t(p)], nullptr);
        });
    }
    for (std::thread &piece : pieces)
        piece.join();
    const bool allPrinted = folder.isValid() && std::all_of(printed.begin(), printed.end(), [](char ok) { return ok; });
    // Joined in the private folder and copied to its place through the program's writer, which replaces a link at
    // the name and writes nothing through it.
    const QString joined = folder.filePath(QStringLiteral("briefe.pdf"));
    QStringList arguments(files.begin(), files.end());
    arguments << joined;
    QString reason;
    if (!allPrinted ||
        runConverter(QStringLiteral("pdfunite"), arguments, QByteArray(), JoinTimeoutMs).end != ConverterEnd::Done ||
        !platform::copyFile(joined, path, joinedLetters, platform::CopyTarget::Replacing, &reason)) {
        if (error)
            *error = QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.").arg(path) +
                     (reason.isEmpty() ? QString() : QLatin1Char(' ') + reason);
        return false;
    }
    // The letter shows the last row's values, as after printing in one piece.
    if (!rows.empty()) {
        DocumentMergeTarget target(letter);
        applyDatasource(*rows.back(), rows, entries, 0, target);
    }
    return true;
}

} // namespace texts
