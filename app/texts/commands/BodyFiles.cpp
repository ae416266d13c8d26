/*
 * Picks a format from the file's name and brings the file into the letter's body, either replacing
 * it or inserting at a cursor. A file of the editor's own format is loaded into a separate
 * document and copied from there; the others become a text fragment. The body is cleared only once
 * the file has been loaded or opened, so a failure there leaves the letter as it was.
 */
#include "texts/commands/BodyFiles.h"

#include <QFile>
#include <QStringDecoder>
#include <QTextDocumentFragment>

namespace texts {

namespace {

// Old files were written in the Windows code page; a file that is no UTF-8 is read as Latin-1.
QString decoded(const QByteArray &bytes)
{
    // One invalid sequence switches the whole file to Latin-1: the byte E4 before a plain letter
    // is no UTF-8 and then reads as "ä".
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    return text;
}

} // namespace

BodyFormat bodyFormatOf(const QString &path)
{
    const QString lower = path.toLower();
    if (lower.endsWith(QLatin1String(".txd")))
        return BodyFormat::Own;
    if (lower.endsWith(QLatin1String("htm")) || lower.endsWith(QLatin1String("html")))
        return BodyFormat::Html;
    return BodyFormat::PlainText;
}

bool readBodyFile(richtext::Document &document, const QString &path, BodyFormat format, QTextCursor *insertAt,
                  QString *error)
{
    QTextDocument &body = document.body();
    if (format == BodyFormat::Own) {
        richtext::Document read;
        if (!read.load(path, error))
            return false;
        QTextCursor cursor(&body);
        // Only a replacement takes over the page; an insertion keeps the letter's own.
        if (!insertAt) {
            body.clear();
            document.page = read.page;
        }
        QTextCursor &at = insertAt ? *insertAt : cursor;
        at.beginEditBlock();
        document.insertBody(at, read.body());
        at.endEditBlock();
        return true;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Die Datei \"%1\" konnte nicht geöffnet werden: %2").arg(path, file.errorString());
        return false;
    }
    const QString text = decoded(file.readAll());
    // The body's resource loading answers every address with nothing, so a fragment of HTML fetches no image.
    const QTextDocumentFragment fragment = format == BodyFormat::Html ? QTextDocumentFragment::fromHtml(text, &body)
                                                                      : QTextDocumentFragment::fromPlainText(text);
    if (insertAt) {
        insertAt->insertFragment(fragment);
        return true;
    }
    body.clear();
    QTextCursor(&body).insertFragment(fragment);
    return true;
}

} // namespace texts
