#include "ConverterFile.h"

#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace converters {

namespace {

// A line as the whole-file readings clean it. Apostrophes stay: values are bound, never pasted into statements.
QString cleaned(const QString &line)
{
    QString text = line.trimmed();
    text.remove(QLatin1Char('"'));
    return text.trimmed();
}

struct CharsetName
{
    Charset charset;
    const char *codec; // as Qt's decoders know it
    const char *shown; // as the log names it
    std::initializer_list<const char *> names;
};

const CharsetName charsetTable[] = {
    {Charset::Utf8, "UTF-8", "UTF-8", {"utf8"}},
    {Charset::Windows1252, "windows-1252", "Windows-1252", {"windows1252", "cp1252", "ansi"}},
    {Charset::Cp850, "IBM850", "CP850 (DOS)", {"cp850", "ibm850", "dos"}},
    {Charset::Latin9, "ISO-8859-15", "ISO-8859-15", {"iso885915", "latin9"}},
};

const CharsetName &entryOf(Charset charset)
{
    for (const CharsetName &entry : charsetTable)
        if (entry.charset == charset)
            return entry;
    return charsetTable[1];
}

bool isControl(char32_t c)
{
    return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r' && c != u'\f') || c == 0x7f;
}

// Whether the decoded text is no text (see fileRefusal).
bool isBinaryText(const QString &text)
{
    qsizetype controls = 0;
    for (const QChar c : text) {
        if (c.unicode() == 0)
            return true;
        if (isControl(c.unicode()))
            ++controls;
    }
    return controls * 10 > text.size();
}

// The text of the bytes in the character set given or recognised; `shown` says which it was.
QString decoded(QByteArray bytes, Charset charset, QString &shown)
{
    // Old DOS programs end a file with Ctrl-Z.
    while (bytes.endsWith('\x1a'))
        bytes.chop(1);
    const bool utf8Mark = bytes.startsWith("\xef\xbb\xbf");
    if (charset == Charset::Recognised) {
        if (utf8Mark) {
            shown = QStringLiteral("UTF-8 mit Byte-Order-Mark (erkannt)");
            return QStringDecoder(QStringDecoder::Utf8).decode(bytes.mid(3));
        }
        if (bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff")) {
            shown = QStringLiteral("UTF-16 mit Byte-Order-Mark (erkannt)");
            QStringDecoder utf16(QStringDecoder::Utf16);
            return utf16.decode(bytes);
        }
        const bool beyondAscii = std::any_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; });
        if (beyondAscii) {
            QStringDecoder utf8(QStringDecoder::Utf8);
            const QString text = utf8.decode(bytes);
            if (!utf8.hasError()) {
                shown = QStringLiteral("UTF-8 (erkannt)");
                return text;
            }
        }
        // Windows-1252 leaves five bytes undefined; a file holding one is not in that code page. In the old DOS
        // code page they are letters ("ü" is 0x81), so such a file is read in it.
        const bool undefinedInWindows = std::any_of(bytes.begin(), bytes.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
        });
        if (undefinedInWindows) {
            shown = QStringLiteral("CP850 (DOS) (erkannt an Zeichen, die Windows-1252 nicht kennt)");
            return QStringDecoder(entryOf(Charset::Cp850).codec).decode(bytes);
        }
        shown = QStringLiteral("Windows-1252 (angenommen)");
        return QStringDecoder("windows-1252").decode(bytes);
    }
    const CharsetName &entry = entryOf(charset);
    shown = QString::fromLatin1(entry.shown) + QStringLiteral(" (mit --encoding gewählt)");
    if (charset == Charset::Utf8 && utf8Mark)
        bytes.remove(0, 3);
    return QStringDecoder(entry.codec).decode(bytes);
}

} // namespace

std::optional<Charset> charsetNamed(const QString &name)
{
    QString folded = name.trimmed().toLower();
    folded.remove(QLatin1Char('-'));
    folded.remove(QLatin1Char('_'));
    for (const CharsetName &entry : charsetTable)
        for (const char *known : entry.names)
            if (folded == QLatin1String(known))
                return entry.charset;
    return std::nullopt;
}

QString charsetNames()
{
    return QStringLiteral("utf-8, windows-1252, cp850, iso-8859-15");
}

SourceFile readSourceFile(const QString &path, Reading reading, Charset charset)
{
    SourceFile result;
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.exists()) {
        result.refusal = QStringLiteral("Die Datei %1 fehlt.").arg(name);
        return result;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        result.refusal = QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2").arg(name, file.errorString());
        return result;
    }
    const QByteArray bytes = file.readAll();
    QString content = decoded(bytes, charset, result.charset);
    if (isBinaryText(content)) {
        result.refusal = QStringLiteral("Die Datei %1 ist keine Textdatei (sie enthält Steuerzeichen); bitte den "
                                        "Export als Text mit Semikolons wählen.")
                             .arg(name);
        return result;
    }

    if (reading == Reading::LineByLine) {
        const QStringList lines = content.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QString text = lines[i];
            if (text.endsWith(QLatin1Char('\r')))
                text.chop(1);
            if (!text.trimmed().isEmpty())
                result.lines.push_back({int(i) + 1, text});
        }
        return result;
    }

    // Leading blank lines of the file count as lines, so that the numbers match what an editor shows.
    int number = 1;
    qsizetype start = 0;
    while (start < content.size() && content[start].isSpace()) {
        if (content[start] == QLatin1Char('\n'))
            ++number;
        ++start;
    }
    const bool endsWithLineEnd = content.endsWith(QLatin1Char('\n'));
    content = content.mid(start);
    while (!content.isEmpty() && content.back().isSpace())
        content.chop(1);
    // A bare LF ends a line too: a file saved on another system would otherwise be one single line.
    const QStringList lines = content.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i, ++number) {
        // The trimmed content never ends with a line end: the file's own end tells whether it had one.
        if (i == lines.size() - 1 && reading == Reading::WholeFileTerminated && !lines[i].trimmed().isEmpty() &&
            !endsWithLineEnd) {
            result.unterminatedLine = number;
            break;
        }
        const QString text = cleaned(lines[i]);
        if (!text.isEmpty())
            result.lines.push_back({number, text});
    }
    return result;
}

QString fileRefusal(const QString &path)
{
    return readSourceFile(path, Reading::LineByLine).refusal;
}

QString Feld(int n, QString &line, const QString &separator)
{
    if (line.isEmpty() || separator.isEmpty())
        return QString();
    while (line.endsWith(QLatin1Char('\t')))
        line.chop(1);
    line = line.trimmed();
    if (n < 1)
        return QString();
    QString copy = line;
    if (!copy.endsWith(separator))
        copy += separator;
    qsizetype position = 0;
    int count = 0;
    for (;;) {
        const qsizetype hit = copy.indexOf(separator, position);
        if (hit < 0)
            return QString();
        if (++count == n)
            return copy.mid(position, hit - position);
        position = hit + separator.size();
    }
}

} // namespace converters
