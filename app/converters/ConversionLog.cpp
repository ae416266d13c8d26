#include "ConversionLog.h"

#include <algorithm>

namespace converters {

void ConversionLog::add(const QString &file, int line, Kind kind, const QString &text)
{
    m_entries.push_back({file, line, kind, text});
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
