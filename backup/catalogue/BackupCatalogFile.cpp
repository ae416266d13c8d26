/*
 * Converts catalogue records to text lines and back. Reading has two stages: readCatalog decodes
 * the bytes and cuts them into records at line ends outside quotes, then readRecord splits one
 * record into fields, checks them and converts them. Writing goes through catalogLine, whose quote
 * doubling and date form must stay in step with what splitFields and readDate accept. A record
 * that fails to parse is still returned with its raw text and readable false, which lets Apply
 * write it back unchanged.
 */
#include "BackupCatalogFile.h"

#include "platform/BasicConversions.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace dasi {

namespace {

QString quoted(const QString &text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

// The fields of a record: texts without their quotes, the others as written; false when the quotes do not close.
bool splitFields(const QString &text, QStringList &fields, std::vector<bool> &wereQuoted)
{
    QString field;
    // Stays true after the closing quote, while inQuotes drops back: only a comma or the end of
    // the record may then follow, so "ab"c is refused.
    bool quoted = false;
    bool inQuotes = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            // A quote opens a text only at the start of its field.
            if (quoted || !field.isEmpty())
                return false;
            quoted = inQuotes = true;
        } else if (c == QLatin1Char(',')) {
            fields << field;
            wereQuoted.push_back(quoted);
            field.clear();
            quoted = false;
        } else {
            if (quoted)
                return false;
            field += c;
        }
    }
    if (inQuotes)
        return false;
    fields << field;
    wereQuoted.push_back(quoted);
    return true;
}

// Either part may be missing: #2024-03-01# gives midnight of that day, #12:30:00# the zero date
// with that time. A pair of signs with nothing but blanks between them is refused.
bool readDate(const QString &field, QDateTime &value)
{
    if (field.size() < 3 || !field.startsWith(QLatin1Char('#')) || !field.endsWith(QLatin1Char('#')))
        return false;
    const QString inner = field.mid(1, field.size() - 2).trimmed();
    const QStringList parts = inner.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QDate date = conv::zeroDate();
    QTime time(0, 0);
    for (const QString &part : parts) {
        if (part.contains(QLatin1Char('-')))
            date = QDate::fromString(part, QStringLiteral("yyyy-MM-dd"));
        else
            time = QTime::fromString(part, QStringLiteral("HH:mm:ss"));
    }
    if (parts.isEmpty() || parts.size() > 2 || !date.isValid() || !time.isValid())
        return false;
    value = conv::dateTime(date, time);
    return true;
}

// The fields are filled before the dates are parsed, so after false the record may be partly set.
bool readRecord(const QString &text, CatalogRecord &record)
{
    QStringList fields;
    std::vector<bool> wereQuoted;
    // The count is checked here because the fixed indexes below rely on exactly eight entries in
    // both lists.
    if (!splitFields(text, fields, wereQuoted) || fields.size() != 8)
        return false;
    for (int text : {0, 2, 4, 6, 7})
        if (!wereQuoted[size_t(text)])
            return false;
    bool ok = true;
    const QString typ = fields[1].trimmed();
    // An empty TYP counts as 0; anything else must be a whole number of 16 bits.
    record.TYP = typ.isEmpty() ? 0 : typ.toShort(&ok);
    if (!ok || wereQuoted[1])
        return false;
    record.NAME = fields[0];
    record.BENUTZER = fields[2];
    record.LUSER = fields[4];
    record.GRUND = fields[6];
    record.SPEICHERORT = fields[7];
    return readDate(fields[3].trimmed(), record.DATUM) && readDate(fields[5].trimmed(), record.LAENDERUNG);
}

} // namespace

// Leaves out what readDate fills in by itself: the time at midnight, the date on the zero day. An
// invalid value is written as the zero date at midnight, #00:00:00#, so the field is never empty.
QString catalogDate(const QDateTime &value)
{
    const QDateTime held = value.isValid() ? value : conv::dateTime(conv::zeroDate());
    const bool zeroDay = held.date() == conv::zeroDate();
    const bool midnight = held.time() == QTime(0, 0);
    QString text;
    if (!zeroDay)
        text = held.date().toString(QStringLiteral("yyyy-MM-dd"));
    if (zeroDay || !midnight)
        text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + held.time().toString(QStringLiteral("HH:mm:ss"));
    return QLatin1Char('#') + text + QLatin1Char('#');
}

// The line must end in exactly two characters, since Apply chops two before it keeps the line to
// find the entry's record again.
QString catalogLine(const CatalogRecord &record)
{
    return quoted(record.NAME) + QLatin1Char(',') + QString::number(record.TYP) + QLatin1Char(',') +
           quoted(record.BENUTZER) + QLatin1Char(',') + catalogDate(record.DATUM) + QLatin1Char(',') +
           quoted(record.LUSER) + QLatin1Char(',') + catalogDate(record.LAENDERUNG) + QLatin1Char(',') +
           quoted(record.GRUND) + QLatin1Char(',') + quoted(record.SPEICHERORT) + QStringLiteral("\r\n");
}

std::vector<CatalogFileRecord> readCatalog(const QByteArray &content)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(content);
    if (utf8.hasError()) {
        // Older catalogues were written in the Windows code page.
        QStringDecoder latin(QStringConverter::Latin1);
        text = latin.decode(content);
        static const char16_t upper[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                           0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
        // Latin-1 turns each byte into the code point of the same number, so only 0x80 to 0x9F
        // need replacing: 0x85 takes entry 5.
        for (QChar &c : text)
            if (c.unicode() >= 0x80 && c.unicode() < 0xA0)
                c = QChar(upper[c.unicode() - 0x80]);
    }
    std::vector<CatalogFileRecord> records;
    QString current;
    bool inQuotes = false;
    // Blank lines yield no record. Clearing the buffer on both paths keeps one record's text out
    // of the next.
    const auto finish = [&] {
        if (current.trimmed().isEmpty()) {
            current.clear();
            return;
        }
        CatalogFileRecord record;
        record.text = current;
        record.readable = readRecord(current, record.record);
        records.push_back(std::move(record));
        current.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A doubled quote flips the state twice and so leaves it as it was.
        if (c == QLatin1Char('"'))
            inQuotes = !inQuotes;
        if (!inQuotes && (c == QLatin1Char('\r') || c == QLatin1Char('\n'))) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            finish();
            continue;
        }
        current += c;
    }
    if (inQuotes) {
        // A quote that never closes would take every later record with it: the rest is read line by line.
        const QStringList lines = current.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        for (const QString &line : lines) {
            current = line;
            finish();
        }
    }
    // Takes a last record that has no line end; after the line-by-line pass the buffer is already
    // empty and nothing is added.
    finish();
    return records;
}

} // namespace dasi
