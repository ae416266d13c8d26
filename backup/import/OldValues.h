#pragma once
// The values of the previous generation's tables as this system stores them, each checked: a number (a number
// field, or a text in German or in dBASE's own writing), a date (a date field, or a text dd.mm.yyyy with an
// optional time, years 1600 to 2099), a text with its blanks trimmed, a flag.

#include <optional>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace dasi {

// A number from a field's value: a number field as read; a text in German writing ("." between groups of three
// digits, "," as the decimal mark, each optional: "1.234,56", "1.234"), or else with "." as the decimal mark and no
// "," ("12.50"); none for anything else or an empty value.
std::optional<double> oldNumber(const QVariant &value);
// A number as a column of the club's LONG type holds it: its whole part; none for an empty value, no number, or a
// number outside -2147483648 to 2147483647.
std::optional<qint32> oldLong(const QVariant &value);
// The leading whole number of a text ("3 Mahnung" 3); none when it begins with none.
std::optional<qint32> leadingNumber(const QVariant &value);
// A date from a field's value, cut to the minute; none for an empty value, a text that is no date, or a year
// outside 1600 to 2099.
std::optional<QDateTime> oldDate(const QVariant &value);
// A flag: a logical field, or a number (not 0) or "T"/"J"/"Y" text; none for an empty value or anything else.
std::optional<bool> oldFlag(const QVariant &value);
// A text, trimmed; "" for an empty value.
QString oldText(const QVariant &value);
// Whether the field holds a value (not null, not blanks only).
bool present(const QVariant &value);

} // namespace dasi
