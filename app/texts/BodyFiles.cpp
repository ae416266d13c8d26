#include "texts/BodyFiles.h"

#include "platform/RichTextPages.h"
#include "texts/RtfFiles.h"

#include "platform/PrivateFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTextDocumentFragment>

namespace texts {

namespace {

QString cannotRead(const QString &path)
{
    return QStringLiteral("Die Datei \"%1\" hat ein Format, das die Textverarbeitung nicht lesen kann.").arg(path);
}

// Old files were written in the Windows code page; a file that is no UTF-8 is read as Latin-1.
QString decoded(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    return text;
}

} // namespace

BodyFormat formatOfName(const QString &name)
{
    const QString upper = name.toUpper();
    const auto endsIn = [&](const char *ending) { return upper.endsWith(QLatin1String(ending)); };
    if (endsIn("TXM") || endsIn("TXD") || endsIn("TXV"))
        return BodyFormat::Own;
    if (endsIn("RTF"))
        return BodyFormat::Rtf;
    if (endsIn("HTM") || endsIn("HTML"))
        return BodyFormat::Html;
    if (endsIn("DOC"))
        return BodyFormat::Doc;
    if (endsIn("XML"))
        return BodyFormat::Xml;
    if (endsIn("CSS"))
        return BodyFormat::Css;
    if (endsIn("PDF"))
        return BodyFormat::Pdf;
    return BodyFormat::PlainText;
}

bool readBodyFile(richtext::Document &document, const QString &path, BodyFormat format, QTextCursor *insertAt,
                  QString *error)
{
    if (format == BodyFormat::Own || format == BodyFormat::Rtf) {
        if (!insertAt)
            return format == BodyFormat::Own ? document.load(path, error) : readRtfFile(document, path, error);
        richtext::Document read;
        if (!(format == BodyFormat::Own ? read.load(path, error) : readRtfFile(read, path, error)))
            return false;
        insertAt->beginEditBlock();
        document.insertBody(*insertAt, read.body());
        insertAt->endEditBlock();
        return true;
    }
    if (format != BodyFormat::Html && format != BodyFormat::PlainText) {
        if (error)
            *error = cannotRead(path);
        return false;
    }
    QFile file;
    if (platform::openForReading(file, path, error) != platform::ReadOpening::Opened)
        return false;
    const QString text = decoded(file.readAll());
    QTextDocument &body = document.body();
    // The body's resource loading answers every address with nothing, so HTML fetches no image.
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

bool readBodyFile(richtext::Document &document, const QString &path, QString *error)
{
    return readBodyFile(document, path, formatOfName(path), nullptr, error);
}

std::optional<QByteArray> bodyBytes(const richtext::Document &document, BodyFormat format, QString *error)
{
    if (format == BodyFormat::Own) {
        // What the editor's reader would refuse is not written over the letter's file.
        if (const QString refusal = document.storeRefusal(); !refusal.isEmpty()) {
            if (error)
                *error = refusal;
            return std::nullopt;
        }
        return document.pageRecord() + document.serialized();
    }
    if (format == BodyFormat::Rtf)
        return rtfOfDocument(document, error);
    const char *ending = format == BodyFormat::Html        ? "body.htm"
                         : format == BodyFormat::Pdf       ? "body.pdf"
                         : format == BodyFormat::PlainText ? "body.txt"
                                                           : nullptr;
    if (!ending) {
        if (error)
            *error =
                QStringLiteral("In diesem Format kann die Textverarbeitung nicht speichern. Bitte wählen Sie einen "
                               "Dateinamen mit der Endung \".txd\", \".htm\", \".rtf\", \".pdf\" oder \".txt\".");
        return std::nullopt;
    }
    // The export writes files only; the body goes to the document's own save, which writes it with its rows.
    QTemporaryDir folder;
    const QString path = folder.filePath(QLatin1String(ending));
    if (!folder.isValid() || !richtext::exportTo(document, path, error))
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    return file.readAll();
}

} // namespace texts
