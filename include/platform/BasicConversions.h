#pragma once
// Basic's conversions as they behave under German regional settings (decimal comma, dd.mm.yyyy).
// One module for the libraries, the controls and the Jet functions of the database layer.

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace conv {

// Jet and Basic count dates as days since 30.12.1899; the time of day is the fraction, counted forward from
// midnight also before 1899 (29.12.1899 06:00 is -1.25). An invalid value gives 0.
QDate zeroDate();
// Dates and times of the system are wall-clock values without a time zone, as the databases store them. They are
// held as QDateTime in UTC, so that no zone rules (summer time, look-ups of the zone file) ever apply to them.
QDateTime dateTime(const QDate &date, const QTime &time = QTime(0, 0));
// The same wall-clock value of a QDateTime of any time layout.
QDateTime wallClock(const QDateTime &value);
double toJetDate(const QDateTime &value);
double toJetDate(const QDate &value);
QDateTime fromJetDate(double serial); // whole seconds, local time; invalid for NaN or beyond Basic's range
// The date value 0 (30.12.1899 00:00) that stands for "not set"; an invalid value counts as it too.
bool isZeroDate(const QDateTime &value);

// What a value holds: a number of any of Qt's number types; a date, a date and time or a time of day.
bool isNumberType(const QVariant &value);
bool isDateType(const QVariant &value);
// Whether Basic compares the value by its number (CDbl): a number, a Boolean (True -1) or a date (its serial); a
// text is compared as a text.
bool isComparedAsNumber(const QVariant &value);

// Val: the leading number of a text, '.' as decimal point, blanks ignored, "&H" hex, "&O" octal; 0 when none.
double Val(const QString &text);
// IsNumeric: a number or Boolean, or a text that CDbl would accept (German: "1.234,5", "-3", " 7 ").
// A date value is no number to IsNumeric.
bool IsNumeric(const QVariant &value);
// CDbl: a number, a Boolean (True -1), a date (its serial) or a German number text; ok=false when not
// convertible. '.' is the thousands separator in texts, so CDbl("1.5") is 15.
double CDbl(const QVariant &value, bool *ok = nullptr);
// CLng / CInt: CDbl rounded half to even, as Basic does; ok=false when not convertible or out of range.
qint32 CLng(const QVariant &value, bool *ok = nullptr);
qint16 CInt(const QVariant &value, bool *ok = nullptr);
// CLngLng: the same in 64 bits, exact for whole numbers and texts of digits a double cannot hold (2^53 + 1).
qint64 CLngLng(const QVariant &value, bool *ok = nullptr);
// CBool: numbers (0 false, else true), "Wahr"/"Falsch", "True"/"False"; ok=false otherwise.
bool CBool(const QVariant &value, bool *ok = nullptr);
// CStr: the regional text of a value: 1,5 for 1.5, "13.12.2026" or "13.12.2026 08:05:00" for dates,
// "Wahr"/"Falsch" for Booleans, "" for null.
QString CStr(const QVariant &value);

// IsDate / CDate: German date texts ("13.12.2026", "13.12.26", "1.3." = this year, "13.12.2026 8:05",
// "2026-12-13"), QDate/QDateTime values. A number is taken as a Jet serial date by CDate, not by IsDate.
// Two-digit years 00-29 are 20xx, 30-99 19xx. CDate gives an invalid QDateTime and ok=false for a non-date.
bool IsDate(const QVariant &value);
QDateTime CDate(const QVariant &value, bool *ok = nullptr);

// Format with Basic's patterns: numbers ("0.00", "#,##0.00", "00000", "0%"), dates ("dd.mm.yyyy", "ddmmyyyy",
// "yyyy", "mm", "hh:nn:ss", "dddd"), named formats ("Short Date", "Long Date", "Currency", "Fixed",
// "Standard", "Percent", "Yes/No", "True/False", "On/Off"). A number is formatted as a date when the pattern
// is a date pattern, a date as its serial when the pattern is a number pattern; number texts count as numbers,
// other texts come back unchanged. Format rounds half away from zero. Output uses the German separators.
QString Format(const QVariant &value, const QString &pattern = QString());

// Format for an amount held in whole cents: the same patterns and named formats, written from the exact digits of
// the cents, so that no amount loses a digit to a double. Patterns with an exponent and patterns that are no number
// patterns format the amount as the double cents / 100.
QString FormatCents(qint64 cents, const QString &pattern);
// The whole cents that Format shows for a number with two decimals: Basic's 15 significant digits, rounded half away
// from zero (1.005 gives 101). ok=false and 0 for NaN, infinity and numbers of more than 16 digits before the point.
qint64 RoundToCents(double value, bool *ok = nullptr);

// Basic's rounding of Round(x, digits): half to even.
double Round(double value, int digits = 0);

} // namespace conv
