#include "platform/RichTextLimits.h"

#include "RichTextStoredFormat.h"

#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextFrame>

#include <algorithm>

namespace richtext {

qint64 blockWork(qint64 pieces, qint64 characters, int depth)
{
    return (limits::BlockWork + limits::PieceWork * pieces + limits::CharWork * characters) << depth;
}

qint64 tableWork(qint64 rows, qint64 columns, int depth)
{
    return rows * columns * limits::CellWork << (depth - 1);
}

// The changes of script in a text: Qt shapes and draws every run of one script apart, as it does a piece of one
// format. Characters of every script (blanks, digits, marks) go with the run they stand in.
qint64 scriptChanges(const QString &text)
{
    qint64 changes = 0;
    QChar::Script current = QChar::Script_Unknown;
    for (qsizetype at = 0; at < text.size(); ++at) {
        char32_t character = text[at].unicode();
        if (text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
            character = QChar::surrogateToUcs4(text[at], text[at + 1]);
            ++at;
        }
        const QChar::Script script = QChar::script(character);
        if (script <= QChar::Script_Common)
            continue;
        if (current != QChar::Script_Unknown && script != current)
            ++changes;
        current = script;
    }
    return changes;
}

qint64 paragraphWork(const QString &text, const std::vector<qint64> &pieceStarts, double lineHeight, int depth)
{
    // Lines of larger type hold fewer characters: more of them to lay out.
    const double lines = std::max(1.0, lineHeight / limits::LineUnits);
    const double pieces = double(pieceStarts.size()) + double(scriptChanges(text));
    double work =
        (limits::BlockWork + double(limits::PieceWork) * pieces + double(limits::CharWork) * double(text.size())) *
        lines;
    // Each line Qt breaks within a run of characters that may not be broken looks at the whole rest of the run and
    // at every piece of another format in it: a run of n characters in k pieces costs about n²/64 + n·k/8.
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qint64 runStart = 0;
    size_t next = 0; // the first piece that starts behind the run's start
    for (qint64 at = breaks.toNextBoundary(); at > 0; at = breaks.toNextBoundary()) {
        while (next < pieceStarts.size() && pieceStarts[next] <= runStart)
            ++next;
        double pieces = 1; // the one the run starts in
        for (size_t inside = next; inside < pieceStarts.size() && pieceStarts[inside] < at; ++inside)
            ++pieces;
        const double run = double(at - runStart);
        work += run * run / 64 + run * pieces / 8;
        runStart = at;
    }
    return qint64(std::min(work, 1e15)) << depth;
}

Excess excessOf(const Extent &extent)
{
    if (extent.depth > limits::Depth)
        return Excess::Depth;
    if (extent.objects > limits::Objects)
        return Excess::Objects;
    if (extent.columns > limits::Columns)
        return Excess::Columns;
    if (extent.pixels > limits::Pixels)
        return Excess::Pixels;
    if (extent.height > limits::Height)
        return Excess::Height;
    if (extent.work > limits::Work)
        return Excess::Work;
    return Excess::None;
}

QString excessText(Excess excess)
{
    switch (excess) {
    case Excess::None:
        break;
    case Excess::Depth:
        return QStringLiteral("Tabellen können höchstens %1 Ebenen tief ineinander stehen.").arg(limits::Depth);
    case Excess::Objects:
        return QStringLiteral("Ein Dokument kann höchstens %1 Tabellen enthalten.").arg(limits::Objects);
    case Excess::Columns:
        return QStringLiteral("Eine Tabelle kann höchstens %1 Spalten haben.").arg(limits::Columns);
    case Excess::Pixels:
        return QStringLiteral("Die Bilder eines Dokuments können zusammen höchstens %1 Millionen Bildpunkte haben.")
            .arg(limits::Pixels / 1000000);
    case Excess::Height:
        return QStringLiteral("Ein Dokument kann nicht länger sein, als die Textverarbeitung es darstellen kann; "
                              "Abstände, Bilder und große Schrift machen es länger.");
    case Excess::Work:
        return QStringLiteral("Ein Dokument kann nicht mehr Text, Tabellenzellen und Bilder enthalten, sonst ließe es "
                              "sich nicht mehr zügig öffnen; was in Tabellen steht, zählt dabei mehrfach, je tiefer, "
                              "desto mehr.");
    case Excess::Bytes:
        return QStringLiteral("Ein Dokument kann als Datei höchstens %1 MB groß sein.").arg(limits::FileMegabytes);
    }
    return {};
}

QString storeRefusalText(Excess excess)
{
    if (excess == Excess::None)
        return {};
    return QStringLiteral("Das Dokument wird nicht gespeichert, weil es sich danach nicht mehr öffnen ließe. ") +
           excessText(excess) + QStringLiteral(" Bitte kürzen Sie es oder teilen Sie es auf mehrere Dokumente auf.");
}

QString fileRefusalText(const QString &path, Excess excess)
{
    if (excess == Excess::None)
        return {};
    return QStringLiteral("Die Datei \"%1\" wird nicht geöffnet, weil sie mehr enthält, als ein Dokument der "
                          "Textverarbeitung enthalten kann. ")
               .arg(path) +
           excessText(excess) + QStringLiteral(" Die Datei bleibt unverändert.");
}

Extent extentOf(const Document &document)
{
    Extent extent;
    addExtent(extent, document.body());
    for (const Band which : {Band::Header, Band::FirstHeader, Band::Footer, Band::FirstFooter})
        if (const QTextDocument *band = document.band(which))
            addExtent(extent, *band);
    return extent;
}

Excess excessAfter(const Document &document, const QTextCursor &at, const std::function<void(QTextCursor &)> &edit)
{
    // Counted on a copy with the edit made: as the letter would be stored.
    const std::unique_ptr<Document> copy = document.countingCopy();
    if (!copy)
        return Excess::Work;
    QTextCursor cursor(&copy->body());
    cursor.setPosition(std::clamp(at.position(), 0, copy->body().characterCount() - 1));
    edit(cursor);
    return excessOf(extentOf(*copy));
}

Excess insertExcess(const Document &document, const QTextCursor &at, const QTextDocument &inserted)
{
    const std::unique_ptr<Document> copy = document.countingCopy();
    if (!copy)
        return Excess::Work;
    // The same text of the copy: its body, or the same header or footer part.
    QTextDocument *part = at.document() == &document.body() ? &copy->body() : nullptr;
    for (const Band which : {Band::Header, Band::FirstHeader, Band::Footer, Band::FirstFooter})
        if (!part && document.band(which) && at.document() == document.band(which))
            part = copy->band(which);
    if (!part)
        return Excess::Work;
    const int last = part->characterCount() - 1;
    QTextCursor cursor(part);
    cursor.setPosition(std::clamp(at.anchor(), 0, last));
    cursor.setPosition(std::clamp(at.position(), 0, last), QTextCursor::KeepAnchor);
    copy->insertBody(cursor, inserted);
    return excessOf(extentOf(*copy));
}

Excess tableExcess(const Document &document, const QTextCursor &at, int rows, int columns)
{
    return excessAfter(document, at, [&](QTextCursor &cursor) { insertEditorTable(cursor, rows, columns); });
}

qint64 pictureWeight(const QSize &size, QImage::Format format)
{
    const qint64 pixels = size.isValid() ? qint64(size.width()) * size.height() : 0;
    // A format not known yet weighs as the deepest a picture file gives: 16 bits a colour.
    const int bits = format == QImage::Format_Invalid ? 64 : QImage::toPixelFormat(format).bitsPerPixel();
    return pixels * std::max(1, (bits + 31) / 32);
}

Excess pictureExcess(const Document &document, qint64 weight)
{
    Extent extent = extentOf(document);
    extent.pixels += weight;
    extent.work += weight / limits::PixelsPerWork;
    return excessOf(extent);
}

Excess fileExcess(qint64 bytes)
{
    return bytes > limits::FileMegabytes * 1024 * 1024 ? Excess::Bytes : Excess::None;
}

} // namespace richtext
