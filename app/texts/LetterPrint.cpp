#include "texts/LetterPrint.h"

#include "platform/RichTextPages.h"

#include <QProcess>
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

// The letters of rows [from, to) merged into `letter` one after another, into one PDF file.
bool printRange(richtext::Document &letter, const std::vector<clsTXDOKUMENTE_DATASOURCEItem *> &rows, size_t from,
                size_t to, const std::vector<MergeEntry> &entries, const QString &path, QString *error)
{
    return richtext::writePdfWith(
        letter.page, path,
        [&](QPainter &painter, QPagedPaintDevice &device) {
            DocumentMergeTarget target(letter);
            for (size_t r = from; r < to; ++r) {
                applyDatasource(*rows[r], rows, entries, 0, target);
                richtext::printPages(letter, painter, device, r > from);
            }
        },
        error);
}

} // namespace

bool printLettersToPdf(richtext::Document &letter, const std::vector<clsTXDOKUMENTE_DATASOURCEItem *> &rows,
                       const std::vector<MergeEntry> &entries, const QString &path, QString *error, int parts)
{
    const QString pdfunite = QStandardPaths::findExecutable(QStringLiteral("pdfunite"));
    if (parts <= 0)
        parts = rows.size() >= LettersForPieces ? std::min(QThread::idealThreadCount(), MostPieces) : 1;
    parts = int(std::min<size_t>(size_t(std::max(parts, 1)), rows.size()));
    if (parts <= 1 || pdfunite.isEmpty())
        return printRange(letter, rows, 0, rows.size(), entries, path, error);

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
            printed[size_t(p)] =
                copy.deserialize(stored) && printRange(copy, rows, from, to, entries, files[size_t(p)], nullptr);
        });
    }
    for (std::thread &piece : pieces)
        piece.join();
    const bool allPrinted = folder.isValid() && std::all_of(printed.begin(), printed.end(), [](char ok) { return ok; });
    QProcess join;
    if (allPrinted) {
        QStringList arguments(files.begin(), files.end());
        arguments << path;
        join.start(pdfunite, arguments);
        join.waitForFinished(JoinTimeoutMs);
    }
    if (!allPrinted || join.exitStatus() != QProcess::NormalExit || join.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.").arg(path);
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
