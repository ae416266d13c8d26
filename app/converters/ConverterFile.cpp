#include "ConverterFile.h"

#include "platform/HeldFolder.h"
#include "platform/MakeFolders.h"

#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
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

// The file is read in pieces of this size.
constexpr qint64 pieceBytes = 64 * 1024;

QString shownNumber(qint64 number)
{
    return QLocale(QLocale::German).toString(number);
}

// The length of the file without the Ctrl-Z characters old DOS programs end a file with.
qint64 lengthWithoutEnd(QFile &file)
{
    qint64 end = file.size();
    while (end > 0) {
        const qint64 from = std::max<qint64>(0, end - pieceBytes);
        if (!file.seek(from))
            return end;
        const QByteArray piece = file.read(end - from);
        if (piece.size() != end - from)
            return end;
        qsizetype kept = piece.size();
        while (kept > 0 && piece[kept - 1] == '\x1a')
            --kept;
        if (kept > 0)
            return from + kept;
        end = from;
    }
    return 0;
}

// Reads the bytes [from, to) of the file in pieces; false when the file could not be read to the end.
bool readPieces(QFile &file, qint64 from, qint64 to, const std::function<void(const QByteArray &piece)> &take)
{
    if (!file.seek(from))
        return false;
    while (from < to) {
        const QByteArray piece = file.read(std::min(pieceBytes, to - from));
        if (piece.isEmpty())
            return false;
        from += piece.size();
        take(piece);
    }
    return true;
}

// How a file's bytes are decoded: the decoder's name, as Qt's decoders know it, the bytes of a mark to skip, and the
// character set as the log names it.
struct Decoding
{
    QByteArray codec;
    qint64 skip = 0;
    QString shown;
};

// The decoding of the bytes [0, end) of the file in the character set given, or the one they are recognised in.
Decoding decodingOf(QFile &file, qint64 end, Charset charset)
{
    Decoding result;
    QByteArray head;
    if (file.seek(0))
        head = file.read(std::min<qint64>(3, end));
    const bool utf8Mark = head.startsWith("\xef\xbb\xbf");
    if (charset == Charset::Recognised) {
        if (utf8Mark) {
            result.codec = "UTF-8";
            result.skip = 3;
            result.shown = QStringLiteral("UTF-8 mit Byte-Order-Mark (erkannt)");
        } else if (head.startsWith("\xff\xfe") || head.startsWith("\xfe\xff")) {
            result.codec = "UTF-16";
            result.shown = QStringLiteral("UTF-16 mit Byte-Order-Mark (erkannt)");
        } else {
            // Windows-1252 leaves five bytes undefined; a file holding one is not in that code page. In the old DOS
            // code page they are letters ("ü" is 0x81), so such a file is read in it.
            bool beyondAscii = false;
            bool undefinedInWindows = false;
            QStringDecoder utf8(QStringDecoder::Utf8);
            readPieces(file, 0, end, [&](const QByteArray &piece) {
                for (const char c : piece) {
                    const auto byte = static_cast<unsigned char>(c);
                    beyondAscii = beyondAscii || byte >= 0x80;
                    undefinedInWindows = undefinedInWindows || byte == 0x81 || byte == 0x8D || byte == 0x8F ||
                                         byte == 0x90 || byte == 0x9D;
                }
                if (beyondAscii && !utf8.hasError()) {
                    // The decoder decodes only when its answer is taken as text.
                    const QString checked = utf8.decode(piece);
                    Q_UNUSED(checked);
                }
            });
            if (beyondAscii && !utf8.hasError()) {
                result.codec = "UTF-8";
                result.shown = QStringLiteral("UTF-8 (erkannt)");
            } else if (undefinedInWindows) {
                result.codec = entryOf(Charset::Cp850).codec;
                result.shown = QStringLiteral("CP850 (DOS) (erkannt an Zeichen, die Windows-1252 nicht kennt)");
            } else {
                result.codec = "windows-1252";
                result.shown = QStringLiteral("Windows-1252 (angenommen)");
            }
        }
    } else {
        const CharsetName &entry = entryOf(charset);
        result.codec = entry.codec;
        result.skip = charset == Charset::Utf8 && utf8Mark ? 3 : 0;
        result.shown = QString::fromLatin1(entry.shown) + QStringLiteral(" (mit --encoding gewählt)");
    }
    return result;
}

// The source file at `path` opened for reading, in its folder as the folder stands, the file itself never through a
// link: a folder of someone else's may hold, under a source's name, a link to a file of the user's, whose content the
// run would put into the club and its log.
platform::ReadOpening openSourceFile(QFile &file, const QString &path, QString *failure)
{
    const QFileInfo source(path);
    const QString folderPath = source.absolutePath();
    if (!QFileInfo(folderPath).isDir())
        return platform::ReadOpening::Missing;
    platform::HeldFolder folder;
    if (!platform::holdFolder(folderPath, folderPath, failure, &folder))
        return platform::ReadOpening::Failed;
    return platform::openForReading(file, folder, source.fileName(), sourceFileBound, failure);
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

SourceFile::SourceFile(const QString &path, Reading reading, Charset charset) : m_path(path), m_reading(reading)
{
    const QString name = QFileInfo(path).fileName();
    QFile file;
    QString failure;
    const platform::ReadOpening opened = openSourceFile(file, path, &failure);
    if (opened == platform::ReadOpening::Missing) {
        m_refusal = QStringLiteral("Die Datei %1 fehlt.").arg(name);
        return;
    }
    if (opened == platform::ReadOpening::TooLarge) {
        m_refusal = QStringLiteral("Die Datei %1 ist mit %2 Bytes größer, als der Export eines Vereins sein kann "
                                   "(höchstens %3 Bytes); bitte prüfen Sie, ob die richtige Datei gewählt ist.")
                        .arg(name, shownNumber(QFileInfo(path).size()), shownNumber(largestSourceFileBytes));
        return;
    }
    if (opened != platform::ReadOpening::Opened) {
        m_refusal = failure;
        return;
    }
    m_end = lengthWithoutEnd(file);
    const Decoding decoding = decodingOf(file, m_end, charset);
    m_codec = decoding.codec;
    m_skip = decoding.skip;
    m_shown = decoding.shown;
    file.close();
    cut([](const SourceLine &) {});
}

bool SourceFile::cut(const std::function<void(const SourceLine &line)> &take)
{
    const QString name = QFileInfo(m_path).fileName();
    QFile file;
    if (QString failure; openSourceFile(file, m_path, &failure) != platform::ReadOpening::Opened) {
        m_refusal = failure;
        return false;
    }
    QStringDecoder decoder(m_codec.constData());
    m_characters = m_nuls = m_controls = 0;
    m_unterminatedLine = 0;
    qint64 lines = 0;
    int overlong = 0; // the first line longer than an export's line can be
    int number = 1;
    QString current;
    bool currentTooLong = false;
    QChar last;
    // The whole-file readings hold the last line with text until a later one shows that it is not the file's last.
    std::optional<SourceLine> held;
    const auto lineEnds = [&]() {
        if (currentTooLong) {
            overlong = overlong > 0 ? overlong : number;
        } else if (m_reading == Reading::LineByLine) {
            if (current.endsWith(QLatin1Char('\r')))
                current.chop(1);
            if (!current.trimmed().isEmpty()) {
                ++lines;
                take({number, current});
            }
        } else if (!current.trimmed().isEmpty()) {
            if (held && !held->text.isEmpty()) {
                ++lines;
                take(*held);
            }
            held = SourceLine{number, cleaned(current)};
        }
        current.clear();
        currentTooLong = false;
        ++number;
    };
    const bool read = readPieces(file, m_skip, m_end, [&](const QByteArray &piece) {
        const QString text = decoder.decode(piece);
        m_characters += text.size();
        qsizetype start = 0;
        for (qsizetype i = 0; i <= text.size(); ++i) {
            if (i < text.size()) {
                const QChar c = text[i];
                if (c.unicode() == 0)
                    ++m_nuls;
                else if (isControl(c.unicode()))
                    ++m_controls;
                if (c != QLatin1Char('\n'))
                    continue;
            }
            // A piece of the current line: kept only while the line is as long as an export's line can be.
            const qsizetype length = i - start;
            if (!currentTooLong && current.size() + length > longestSourceLine)
                currentTooLong = true;
            if (!currentTooLong)
                current.append(QStringView(text).mid(start, length));
            if (i < text.size())
                lineEnds();
            start = i + 1;
        }
        if (!text.isEmpty())
            last = text.back();
    });
    // The last line, whether it ends or not.
    if (!current.isEmpty() || currentTooLong)
        lineEnds();
    if (held) {
        // A bare LF ends a line too; whether the file ends with a line end is the file's own last character.
        if (m_reading == Reading::WholeFileTerminated && last != QLatin1Char('\n'))
            m_unterminatedLine = held->number;
        else if (!held->text.isEmpty()) {
            ++lines;
            take(*held);
        }
    }
    if (!read)
        m_refusal = QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(name);
    else if (m_nuls > 0 || m_controls * 10 > m_characters)
        m_refusal = QStringLiteral("Die Datei %1 ist keine Textdatei (sie enthält Steuerzeichen); bitte den Export als "
                                   "Text mit Semikolons wählen.")
                        .arg(name);
    else if (overlong > 0)
        m_refusal = QStringLiteral("Die Datei %1 ist kein Export eines Vereins: ihre Zeile %2 ist länger als %3 "
                                   "Zeichen.")
                        .arg(name, shownNumber(overlong), shownNumber(longestSourceLine));
    m_lineCount = lines;
    if (m_refusal.isEmpty() && lines > mostSourceLines)
        m_refusal = QStringLiteral("Die Datei %1 ist kein Export eines Vereins: sie hat mehr als %2 Zeilen.")
                        .arg(name, shownNumber(mostSourceLines));
    return m_refusal.isEmpty();
}

bool SourceFile::forEachLine(const std::function<void(const SourceLine &line)> &take)
{
    if (!m_refusal.isEmpty())
        return false;
    return cut(take);
}

QString fileRefusal(const QString &path, Charset charset)
{
    return SourceFile(path, Reading::LineByLine, charset).refusal();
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
