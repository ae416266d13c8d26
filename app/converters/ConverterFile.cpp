#include "ConverterFile.h"

#include <QFile>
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

} // namespace

std::optional<SourceFile> readSourceFile(const QString &path, Reading reading)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return std::nullopt;
    QString content = QStringDecoder("windows-1252").decode(bytes);

    SourceFile result;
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
    content = content.mid(start);
    while (!content.isEmpty() && content.back().isSpace())
        content.chop(1);
    // A bare LF ends a line too: a file saved on another system would otherwise be one single line.
    const QStringList lines = content.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i, ++number) {
        if (i == lines.size() - 1 && reading == Reading::WholeFileTerminated && !lines[i].trimmed().isEmpty()) {
            // The trimmed content never ends with a line end: the file's own last bytes tell whether it had one.
            if (!bytes.endsWith('\n')) {
                result.unterminatedLine = number;
                break;
            }
        }
        const QString text = cleaned(lines[i]);
        if (!text.isEmpty())
            result.lines.push_back({number, text});
    }
    return result;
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
