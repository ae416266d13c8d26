/*
 * Converts an error record to one comma-separated log line and splits such a line back into its
 * fields. Writing and reading share one format: the number stands bare in front, the texts follow
 * in quotes, and a quote within a text is doubled. Fields are known by position alone, so a change
 * to their order or number has to be made on both sides.
 */
#include "platform/clsError.h"

#include <QStringList>

namespace {
// A record must stay one line and one field per value whatever the texts hold: quotes are doubled, line
// breaks become blanks.
QString quoted(const QString &text)
{
    QString value = text;
    // The pair goes first, so a Windows line break becomes one blank and not two.
    value.replace(QLatin1String("\r\n"), QLatin1String(" "));
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    value.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + value + QLatin1Char('"');
}
} // namespace

// The number and the 17 texts make the 18 fields that parseLogLine demands.
QString clsError::logLine() const
{
    const QStringList fields = {quoted(DescriptionOriginal),
                                quoted(DescriptionFrontend),
                                quoted(Objekt),
                                quoted(Routine),
                                quoted(CurrentUser),
                                quoted(Zusatz),
                                quoted(Datum),
                                quoted(Uhrzeit),
                                quoted(DBUsername),
                                quoted(Databasename),
                                quoted(ZE_TAVORO_Version),
                                quoted(ZR_TAVORO_Version),
                                quoted(ZR_FIBU_Version),
                                quoted(ZR_DRUCKSPOOLER_Version),
                                quoted(ZR_DDC_Version),
                                quoted(ZR_DBLAYER_Version),
                                quoted(ZR_DASI_Version)};
    return QString::number(NR) + QLatin1Char(',') + fields.join(QLatin1Char(','));
}

QStringList clsError::parseLogLine(const QString &line)
{
    // A line of more fields is no record: it is left at the field after the last, however many follow.
    constexpr qsizetype recordFields = 18;
    QStringList fields;
    QString current;
    bool inQuotes = false;
    bool wasQuoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                // A doubled quote stands for one quote of the text, and the second is skipped; a
                // single one ends the quoted part. So "a ""b""" is read as a "b".
                if (i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
                    current += c;
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                current += c;
            }
        } else if (c == QLatin1Char('"')) {
            inQuotes = true;
            wasQuoted = true;
        } else if (c == QLatin1Char(',')) {
            // With 17 fields stored, current holds the 18th, and another comma would begin a 19th.
            if (fields.size() + 1 == recordFields)
                return {};
            fields << current;
            current.clear();
            wasQuoted = false;
        } else if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
            current += c;
        }
    }
    // A quote still open at the end means the line was cut short, so nothing of it is returned.
    if (inQuotes)
        return {};
    // No comma follows the last field, so it is added here.
    fields << current;
    Q_UNUSED(wasQuoted);
    if (fields.size() != recordFields)
        return {};
    return fields;
}
