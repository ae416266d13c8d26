#include "texts/BodyFiles.h"

#include "platform/ReadFiles.h"
#include "platform/RichTextIntake.h"
#include "platform/RichTextLimits.h"
#include "platform/RichTextPages.h"
#include "texts/RtfFiles.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>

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

// An HTML, RTF or plain text file read into `read` as a letter takes it, its tables standing deeper than `depth` read
// as paragraphs; `excess`: the limit of a letter what it holds passes by itself, if one. False, with a German message,
// when it cannot be read.
bool readForeignFile(richtext::Document &read, const QString &path, BodyFormat format, int depth,
                     richtext::Excess &excess, QString *error)
{
    if (format != BodyFormat::Html && format != BodyFormat::PlainText && format != BodyFormat::Rtf) {
        if (error)
            *error = cannotRead(path);
        return false;
    }
    using richtext::limits::ForeignCharacters;
    using richtext::limits::RtfBytes;
    // A character of UTF-8 takes at most four bytes.
    const qint64 most = format == BodyFormat::Rtf ? RtfBytes : 4 * ForeignCharacters;
    // A pipe at the file's name would hold the editor until someone wrote into it: refused at once. So is a file
    // larger than the most, as too large.
    QByteArray content;
    if (platform::readWholeFile(path, {most, "einen Text"}, content, error) != platform::ReadOpening::Opened)
        return false;
    if (format != BodyFormat::Rtf) {
        const QString text = decoded(content);
        excess =
            format == BodyFormat::Html ? richtext::readHtml(read, text, depth) : richtext::readPlainText(read, text);
        return true;
    }
    const std::optional<QString> html = htmlOfRtf(content, error);
    if (!html)
        return false;
    excess = richtext::readHtml(read, *html, depth);
    return true;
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

bool readBodyFile(richtext::Document &document, const QString &path, BodyFormat format, QString *error)
{
    if (format == BodyFormat::Own)
        return document.load(path, error);
    richtext::Document read;
    richtext::Excess excess = richtext::Excess::None;
    if (!readForeignFile(read, path, format, richtext::limits::Depth, excess, error))
        return false;
    // Beside the header and footer parts the document keeps.
    QTextCursor all(&document.body());
    all.select(QTextCursor::Document);
    if (excess == richtext::Excess::None)
        excess = richtext::insertExcess(document, all, read.body());
    if (excess != richtext::Excess::None) {
        if (error)
            *error = richtext::fileRefusalText(path, excess);
        return false;
    }
    document.body().clear();
    QTextCursor start(&document.body());
    document.insertBody(start, read.body());
    return true;
}

bool readBodyFile(richtext::Document &document, const QString &path, QString *error)
{
    return readBodyFile(document, path, formatOfName(path), error);
}

bool insertBodyFile(richtext::Document &document, QTextCursor &at, const QString &path, BodyFormat format,
                    bool asLetter, QString *error)
{
    richtext::Document read;
    richtext::Excess excess = richtext::Excess::None;
    if (!(format == BodyFormat::Own ? read.load(path, error)
                                    : readForeignFile(read, path, format, richtext::depthLeftAt(at), excess, error)))
        return false;
    if (asLetter && excess == richtext::Excess::None)
        excess = richtext::insertExcess(document, at, read.body());
    if (excess != richtext::Excess::None) {
        if (error)
            *error = richtext::intakeRefusal(QStringLiteral("Der Text der Datei \"%1\"").arg(path), excess);
        return false;
    }
    at.beginEditBlock();
    document.insertBody(at, read.body());
    at.endEditBlock();
    return true;
}

std::optional<QByteArray> bodyBytes(const richtext::Document &document, BodyFormat format, QString *error)
{
    // What the editor's reader would refuse is not written over the letter's file.
    if (format == BodyFormat::Own)
        return document.fileBytes(error);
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
    // What the document's save then refuses as larger than a letter's file is not read further.
    QByteArray bytes;
    const platform::ReadOpening read = platform::readWholeFile(path, platform::letterFileBound, bytes, error);
    if (read != platform::ReadOpening::Opened)
        return std::nullopt;
    return bytes;
}

} // namespace texts
