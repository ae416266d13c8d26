#include "ConversionLog.h"

#include <QTemporaryFile>

namespace converters {

namespace {

// A text of a file as the log may show it: control and direction characters, which could rewrite what a terminal
// or an editor shows of the log, become the replacement character; the text cut to what a log line quotes.
QString printable(const QString &text)
{
    QString result = text.size() > ConversionLog::longestText
                         ? text.left(ConversionLog::longestText - 1) + QStringLiteral("…")
                         : text;
    for (QChar &c : result)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
            c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph)
            c = QChar::ReplacementCharacter;
    return result;
}

QString word(ConversionLog::Kind kind, bool discarded)
{
    switch (kind) {
    case ConversionLog::Kind::Created:
        return discarded ? QStringLiteral("verworfen") : QStringLiteral("übernommen");
    case ConversionLog::Kind::Skipped:
        return QStringLiteral("übersprungen");
    case ConversionLog::Kind::Refused:
        return QStringLiteral("abgelehnt");
    case ConversionLog::Kind::Notice:
        break;
    }
    return QStringLiteral("Hinweis");
}

} // namespace

ConversionLog::ConversionLog() = default;
ConversionLog::~ConversionLog() = default;

void ConversionLog::add(const QString &file, int line, Kind kind, const QString &text)
{
    ++m_counts[size_t(kind)];
    if (!m_entries) {
        // The user's alone, and gone with the run.
        m_entries = std::make_shared<QTemporaryFile>();
        m_failed = !m_entries->open();
    }
    QString where = printable(file);
    if (line > 0)
        where += QStringLiteral(", Zeile %1").arg(line);
    // One entry per line of the file: the printable texts hold no line end and no tab.
    const QByteArray entry = QByteArray::number(int(kind)) + where.toUtf8() + '\t' + printable(text).toUtf8() + '\n';
    m_failed = m_failed || m_entries->write(entry) != entry.size();
}

int ConversionLog::count(Kind kind) const
{
    return m_counts[size_t(kind)];
}

bool ConversionLog::forEachLine(const std::function<void(const QString &line)> &take) const
{
    if (!m_entries)
        return true;
    if (m_failed || !m_entries->flush())
        return false;
    const qint64 end = m_entries->pos();
    bool read = m_entries->seek(0);
    while (read && m_entries->pos() < end) {
        QByteArray entry = m_entries->readLine();
        if (!entry.endsWith('\n')) {
            read = false;
            break;
        }
        entry.chop(1);
        const qsizetype tab = entry.indexOf('\t');
        const int kind = entry.isEmpty() ? -1 : entry[0] - '0';
        if (tab < 0 || kind < 0 || kind > int(Kind::Notice)) {
            read = false;
            break;
        }
        take(QString::fromUtf8(entry.mid(1, tab - 1)) + QStringLiteral(": ") + word(Kind(kind), m_discarded) +
             QStringLiteral(": ") + QString::fromUtf8(entry.mid(tab + 1)));
    }
    // Later entries go after the last.
    return m_entries->seek(end) && read;
}

QStringList ConversionLog::lines() const
{
    QStringList result;
    forEachLine([&result](const QString &line) { result << line; });
    return result;
}

} // namespace converters
