#include "ConversionLog.h"

#include <algorithm>

namespace converters {

namespace {

// A text of a file as the log may show it: control and direction characters, which could rewrite what a terminal
// or an editor shows of the log, become the replacement character.
QString printable(const QString &text)
{
    QString result = text;
    for (QChar &c : result)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
            c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph)
            c = QChar::ReplacementCharacter;
    return result;
}

} // namespace

void ConversionLog::add(const QString &file, int line, Kind kind, const QString &text)
{
    m_entries.push_back({printable(file), line, kind, printable(text)});
}

int ConversionLog::count(Kind kind) const
{
    return int(std::count_if(m_entries.begin(), m_entries.end(), [kind](const Entry &e) { return e.kind == kind; }));
}

QStringList ConversionLog::lines() const
{
    QStringList result;
    for (const Entry &entry : m_entries) {
        QString where = entry.file;
        if (entry.line > 0)
            where += QStringLiteral(", Zeile %1").arg(entry.line);
        QString kind;
        switch (entry.kind) {
        case Kind::Created:
            kind = QStringLiteral("übernommen");
            break;
        case Kind::Skipped:
            kind = QStringLiteral("übersprungen");
            break;
        case Kind::Refused:
            kind = QStringLiteral("abgelehnt");
            break;
        case Kind::Notice:
            kind = QStringLiteral("Hinweis");
            break;
        }
        result << where + QStringLiteral(": ") + kind + QStringLiteral(": ") + entry.text;
    }
    return result;
}

} // namespace converters
