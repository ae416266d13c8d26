#include "platform/BasicConversions.h"

#include "NumberText.h"
#include "platform/Clock.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace conv {
namespace {

// ---------------------------------------------------------------------------------------------------------------
// Dates as serial numbers

constexpr int kSecondsPerDay = 86400;
// Basic's date range: 01.01.100 to 31.12.9999.
constexpr double kMinSerial = -657434.0;
constexpr double kMaxSerial = 2958466.0;

qint64 zeroJulianDay()
{
    static const qint64 day = QDate(1899, 12, 30).toJulianDay();
    return day;
}

// A date and a time of day in whole seconds: what Basic's Date holds once rounded to the second.
struct Moment
{
    QDate date;
    int seconds = 0;
};

double serialOfDay(qint64 daysFromZero, qint64 msecsOfDay)
{
    const double days = double(daysFromZero);
    const double fraction = double(msecsOfDay) / (1000.0 * kSecondsPerDay);
    // Before 30.12.1899 the time still counts forward from midnight, so the fraction is subtracted from the
    // negative day number: 29.12.1899 06:00 is -1.25, not -0.75.
    return days < 0 ? days - fraction : days + fraction;
}

double serialOf(const QDate &date, qint64 msecsOfDay)
{
    return serialOfDay(date.toJulianDay() - zeroJulianDay(), msecsOfDay);
}

bool momentFromSerial(double serial, Moment *out)
{
    if (!std::isfinite(serial) || serial < kMinSerial - 1 || serial > kMaxSerial + 1)
        return false;
    const double days = std::trunc(serial);
    qint64 seconds = qint64(std::llround(std::fabs(serial - days) * kSecondsPerDay));
    QDate date = QDate::fromJulianDay(zeroJulianDay() + qint64(days));
    if (seconds >= kSecondsPerDay) {
        // 23:59:59.7 rounds into the next day, whichever side of the zero date it lies on.
        date = date.addDays(1);
        seconds = 0;
    }
    out->date = date;
    out->seconds = int(seconds);
    return true;
}

Moment momentOf(const QDateTime &value)
{
    Moment moment{value.date(), 0};
    const int msecs = value.time().msecsSinceStartOfDay();
    moment.seconds = (msecs + 500) / 1000;
    if (moment.seconds >= kSecondsPerDay) {
        moment.date = moment.date.addDays(1);
        moment.seconds = 0;
    }
    return moment;
}

QDateTime dateTimeOf(const Moment &moment)
{
    // As conv::dateTime makes it, counted from the epoch: every date a load reads comes through here, and this
    // way leaves out the calendar's arithmetic.
    constexpr qint64 epochJulianDay = 2440588; // 01.01.1970
    constexpr qint64 msecsPerDay = qint64(kSecondsPerDay) * 1000;
    return QDateTime::fromMSecsSinceEpoch(
        (moment.date.toJulianDay() - epochJulianDay) * msecsPerDay + qint64(moment.seconds) * 1000, Qt::UTC);
}

bool inBasicRange(const QDate &date)
{
    return date.isValid() && date.year() >= 100 && date.year() <= 9999;
}

// ---------------------------------------------------------------------------------------------------------------
// What a QVariant holds

bool isNullValue(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

// QDate, QDateTime and QTime values; a time alone lies on the zero date, as a Basic time does.
bool momentOfDateValue(const QVariant &value, Moment *out)
{
    switch (value.typeId()) {
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        if (!date.isValid())
            return false;
        *out = Moment{date, 0};
        return true;
    }
    case QMetaType::QDateTime: {
        const QDateTime dateTime = value.toDateTime();
        if (!dateTime.isValid())
            return false;
        *out = momentOf(dateTime);
        return true;
    }
    case QMetaType::QTime: {
        const QTime time = value.toTime();
        if (!time.isValid())
            return false;
        *out = momentOf(QDateTime(zeroDate(), time));
        return true;
    }
    default:
        return false;
    }
}

QString textOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    return value.canConvert<QString>() ? value.toString() : QString();
}

bool isTextType(const QVariant &value)
{
    return !isNumberType(value) && !isDateType(value) && value.typeId() != QMetaType::Bool &&
           value.canConvert<QString>();
}

// ---------------------------------------------------------------------------------------------------------------
// Reading numbers

bool isValBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

int digitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return 10 + (u - u'a');
    if (u >= u'A' && u <= u'F')
        return 10 + (u - u'A');
    return -1;
}

// The part after '&': "H1F" or "O17". Basic takes values that fit into 16 bits as a signed Integer ("&HFFFF" is
// -1) and values that fit into 32 bits as a signed Long; anything longer overflows and counts as no number.
bool parseRadixNumber(QStringView digits, double *out, qsizetype *used = nullptr)
{
    if (digits.isEmpty())
        return false;
    const QChar prefix = digits.front().toUpper();
    const int base = prefix == u'H' ? 16 : prefix == u'O' ? 8 : 0;
    if (base == 0)
        return false;
    quint64 number = 0;
    qsizetype i = 1;
    for (; i < digits.size(); ++i) {
        const int digit = digitValue(digits[i]);
        if (digit < 0 || digit >= base)
            break;
        number = number * quint64(base) + quint64(digit);
        if (number > 0xFFFFFFFFull)
            return false;
    }
    if (i == 1)
        return false;
    if (used)
        *used = i;
    if (number <= 0xFFFF)
        *out = double(qint16(quint16(number)));
    else
        *out = double(qint32(quint32(number)));
    return true;
}

double toDouble(const std::string &ascii, bool *ok)
{
    double result = 0;
    const auto [ptr, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), result);
    *ok = error == std::errc() && ptr == ascii.data() + ascii.size() && std::isfinite(result);
    return *ok ? result : 0.0;
}

// A number text as Basic reads it under German regional settings: blanks around it, a leading sign, the euro
// sign before or after it, digits with '.' as thousands separator, ',' as decimal separator, an exponent, or
// "&H"/"&O". The thousands separator is not checked against the grouping and may stand anywhere before the
// decimal comma, so "1.5" reads as 15 and even "13.12.2026" as 13122026, exactly as the old program saw it.
bool parseGermanNumber(QStringView text, double *out)
{
    bool negative = false;
    const QStringView s = detail::unsignedNumberText(text, &negative);
    if (s.isEmpty())
        return false;

    if (s.front() == u'&') {
        qsizetype used = 0;
        double value = 0;
        if (!parseRadixNumber(s.mid(1), &value, &used) || used + 1 != s.size())
            return false;
        *out = negative ? -value : value;
        return true;
    }

    std::string ascii;
    ascii.reserve(size_t(s.size()) + 1);
    if (negative)
        ascii.push_back('-');
    qsizetype i = 0;
    int digits = 0;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c >= u'0' && c <= u'9') {
            ascii.push_back(char(c));
            ++digits;
        } else if (c != u'.') {
            break;
        }
    }
    if (i < s.size() && s[i] == u',') {
        ascii.push_back('.');
        for (++i; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i) {
            ascii.push_back(char(s[i].unicode()));
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E' || s[i] == u'd' || s[i] == u'D')) {
        ascii.push_back('e');
        ++i;
        if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
            ascii.push_back(char(s[i++].unicode()));
        const qsizetype exponentStart = i;
        for (; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i)
            ascii.push_back(char(s[i].unicode()));
        if (i == exponentStart)
            return false;
    }
    if (i != s.size())
        return false;
    bool ok = false;
    const double value = toDouble(ascii, &ok);
    if (ok)
        *out = value;
    return ok;
}

// The number a value stands for in arithmetic: numbers, Booleans (-1/0), dates (their serial), number texts.
bool numberOf(const QVariant &value, double *out)
{
    if (isNullValue(value))
        return false;
    if (value.typeId() == QMetaType::Bool) {
        *out = value.toBool() ? -1.0 : 0.0;
        return true;
    }
    if (isNumberType(value)) {
        bool ok = false;
        *out = value.toDouble(&ok);
        return ok;
    }
    if (isDateType(value)) {
        Moment moment;
        if (!momentOfDateValue(value, &moment))
            return false;
        *out = serialOf(moment.date, qint64(moment.seconds) * 1000);
        return true;
    }
    return value.canConvert<QString>() && parseGermanNumber(textOf(value), out);
}

double roundHalfEven(double value)
{
    const double lower = std::floor(value);
    const double rest = value - lower;
    if (rest > 0.5)
        return lower + 1;
    if (rest < 0.5)
        return lower;
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

// ---------------------------------------------------------------------------------------------------------------
// Reading dates

int twoDigitYear(int year)
{
    return year < 30 ? 2000 + year : 1900 + year;
}

struct NumberGroup
{
    int value = 0;
    int length = 0;
};

bool readGroup(QStringView text, qsizetype *pos, NumberGroup *group, int maxDigits)
{
    NumberGroup result;
    while (*pos < text.size() && text[*pos] >= u'0' && text[*pos] <= u'9') {
        if (++result.length > maxDigits)
            return false;
        result.value = result.value * 10 + (text[*pos].unicode() - u'0');
        ++*pos;
    }
    *group = result;
    return result.length > 0;
}

// "8:05" or "08:05:33".
bool parseTimeText(QStringView text, int *seconds)
{
    qsizetype pos = 0;
    NumberGroup hour, minute, second;
    if (!readGroup(text, &pos, &hour, 2) || pos >= text.size() || text[pos] != u':')
        return false;
    ++pos;
    if (!readGroup(text, &pos, &minute, 2))
        return false;
    if (pos < text.size()) {
        if (text[pos] != u':')
            return false;
        ++pos;
        if (!readGroup(text, &pos, &second, 2) || pos != text.size())
            return false;
    }
    if (hour.value > 23 || minute.value > 59 || second.value > 59)
        return false;
    *seconds = hour.value * 3600 + minute.value * 60 + second.value;
    return true;
}

// "13.12.2026", "13.12.26", "1.3." and "1.3" (this year), "13/12/2026", and year first: "2026-12-13".
bool parseDayText(QStringView text, QDate *out)
{
    qsizetype pos = 0;
    NumberGroup first, second, third;
    if (!readGroup(text, &pos, &first, 4) || pos >= text.size())
        return false;
    const QChar separator = text[pos];
    if (separator != u'.' && separator != u'/' && separator != u'-')
        return false;
    ++pos;
    if (!readGroup(text, &pos, &second, 2))
        return false;
    bool hasYear = false;
    if (pos < text.size()) {
        if (text[pos] != separator)
            return false;
        ++pos;
        if (pos < text.size()) {
            if (!readGroup(text, &pos, &third, 4) || pos != text.size())
                return false;
            hasYear = true;
        }
    }

    int year = 0, month = 0, day = 0;
    if (first.length > 2) {
        if (!hasYear)
            return false;
        year = first.value;
        month = second.value;
        day = third.value;
    } else {
        day = first.value;
        month = second.value;
        if (!hasYear)
            year = platform::today().year();
        else if (third.length <= 2)
            year = twoDigitYear(third.value);
        else
            year = third.value;
    }
    const QDate date(year, month, day);
    if (!inBasicRange(date))
        return false;
    *out = date;
    return true;
}

bool parseDateText(QStringView text, Moment *out)
{
    const QStringView s = text.trimmed();
    if (s.isEmpty())
        return false;
    qsizetype split = 0;
    while (split < s.size() && !s[split].isSpace() && s[split] != u'T')
        ++split;
    const QStringView dayPart = s.left(split);
    const QStringView timePart = split < s.size() ? s.mid(split + 1).trimmed() : QStringView();

    if (split == s.size() && dayPart.contains(u':')) {
        int seconds = 0;
        if (!parseTimeText(dayPart, &seconds))
            return false;
        *out = Moment{zeroDate(), seconds};
        return true;
    }
    Moment moment;
    if (!parseDayText(dayPart, &moment.date))
        return false;
    if (split < s.size() && !parseTimeText(timePart, &moment.seconds))
        return false;
    *out = moment;
    return true;
}

// Any value Basic would accept as a date: date values, date texts and, when numbersAreDates, serial numbers.
// A number text is no date here: "12345" stays a number.
bool momentOfValue(const QVariant &value, bool numbersAreDates, Moment *out)
{
    if (isNullValue(value))
        return false;
    if (isDateType(value))
        return momentOfDateValue(value, out);
    if (value.typeId() == QMetaType::Bool || isNumberType(value)) {
        double serial = 0;
        return numbersAreDates && numberOf(value, &serial) && momentFromSerial(serial, out) && inBasicRange(out->date);
    }
    return value.canConvert<QString>() && parseDateText(textOf(value), out);
}

// Format goes further than CDate: a number text with a date pattern is a serial date as well.
bool momentForFormat(const QVariant &value, Moment *out)
{
    if (momentOfValue(value, true, out))
        return true;
    double serial = 0;
    return isTextType(value) && parseGermanNumber(textOf(value), &serial) && momentFromSerial(serial, out) &&
           inBasicRange(out->date);
}

// ---------------------------------------------------------------------------------------------------------------
// Writing numbers and dates

const std::array<const char16_t *, 7> kDayNames = {u"Sonntag",    u"Montag",  u"Dienstag", u"Mittwoch",
                                                   u"Donnerstag", u"Freitag", u"Samstag"};
const std::array<const char16_t *, 7> kDayAbbreviations = {u"So", u"Mo", u"Di", u"Mi", u"Do", u"Fr", u"Sa"};
const std::array<const char16_t *, 12> kMonthNames = {u"Januar",    u"Februar", u"März",     u"April",
                                                      u"Mai",       u"Juni",    u"Juli",     u"August",
                                                      u"September", u"Oktober", u"November", u"Dezember"};
// The abbreviations of the German regional settings the old desktops had ("Mrz", not "Mär").
const std::array<const char16_t *, 12> kMonthAbbreviations = {u"Jan", u"Feb", u"Mrz", u"Apr", u"Mai", u"Jun",
                                                              u"Jul", u"Aug", u"Sep", u"Okt", u"Nov", u"Dez"};

// Basic counts weekdays from Sunday = 1.
int basicWeekday(const QDate &date)
{
    return date.dayOfWeek() % 7 + 1;
}

QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, u'0');
}

QString dateText(const QDate &date)
{
    return twoDigits(date.day()) + u'.' + twoDigits(date.month()) + u'.' +
           QString::number(date.year()).rightJustified(4, u'0');
}

QString timeText(int seconds)
{
    return twoDigits(seconds / 3600) + u':' + twoDigits(seconds / 60 % 60) + u':' + twoDigits(seconds % 60);
}

// Basic's general date: the date alone at midnight, the time alone on the zero date (so the zero date itself
// shows as "00:00:00"), else both.
QString generalDateText(const Moment &moment)
{
    if (moment.date == zeroDate())
        return timeText(moment.seconds);
    if (moment.seconds == 0)
        return dateText(moment.date);
    return dateText(moment.date) + u' ' + timeText(moment.seconds);
}

// A double as Basic writes it: at most 15 significant digits (7 for a Single), the exponent form from 1E+15 on
// and below 0,0001, the regional decimal comma and no thousands separators.
QString basicNumberText(double value, int precision)
{
    if (value == 0)
        return QStringLiteral("0");
    if (!std::isfinite(value))
        return QString::number(value);
    std::array<char, 64> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, precision);
    QString text = QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
    for (QChar &c : text) {
        if (c == u'e')
            c = u'E';
        else if (c == u'.')
            c = u',';
    }
    return text;
}

// The decimal digits of a non-negative value with a fixed number of decimals, rounded half away from zero as
// Format does.
struct DecimalDigits
{
    QString integer;  // without leading zeros, empty for values below 1
    QString fraction; // exactly `decimals` digits
    bool isZero = true;
};

// Rounds the number whose decimal digits are `digits`, with the decimal point after the first `pointPos` of them
// (negative: zeros come between the point and the digits), to `decimals` places.
DecimalDigits roundedDigits(std::string digits, int pointPos, int decimals)
{
    DecimalDigits result;
    result.fraction = QString(decimals, u'0');
    const int keep = pointPos + decimals;
    if (keep < 0)
        return result;
    if (keep < int(digits.size())) {
        const bool up = digits[size_t(keep)] >= '5';
        digits.resize(size_t(keep));
        if (up) {
            int i = keep - 1;
            for (; i >= 0 && digits[size_t(i)] == '9'; --i)
                digits[size_t(i)] = '0';
            if (i >= 0) {
                ++digits[size_t(i)];
            } else {
                digits.insert(digits.begin(), '1');
                ++pointPos;
            }
        }
    }
    for (int i = 0; i < pointPos; ++i)
        result.integer.append(i < int(digits.size()) ? QChar::fromLatin1(digits[size_t(i)]) : QChar(u'0'));
    for (int i = 0; i < decimals; ++i) {
        const int index = pointPos + i;
        if (index >= 0 && index < int(digits.size()))
            result.fraction[i] = QChar::fromLatin1(digits[size_t(index)]);
    }
    while (result.integer.startsWith(u'0'))
        result.integer.remove(0, 1);
    result.isZero = result.integer.isEmpty();
    for (QChar c : std::as_const(result.fraction)) {
        if (c != u'0')
            result.isZero = false;
    }
    return result;
}

// Rounding works on the 15 significant digits Basic sees, so 1.005 becomes 1,01 and not 1,00.
DecimalDigits decimalDigits(double value, int decimals)
{
    if (!(value > 0) || !std::isfinite(value))
        return roundedDigits(std::string(), 0, decimals);
    std::array<char, 64> buffer{};
    const auto converted =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific, 14);
    std::string digits;
    const char *p = buffer.data();
    for (; p < converted.ptr && *p != 'e'; ++p) {
        if (*p != '.')
            digits.push_back(*p);
    }
    int exponent = 0;
    std::from_chars(*(p + 1) == '+' ? p + 2 : p + 1, converted.ptr, exponent);
    return roundedDigits(std::move(digits), exponent + 1, decimals);
}

// The exact digits of an amount of whole cents times 10^shift, so that no amount loses a digit to a double.
DecimalDigits centDigits(quint64 cents, int shift, int decimals)
{
    std::string digits = std::to_string(cents);
    const int pointPos = int(digits.size()) - 2 + shift;
    return roundedDigits(std::move(digits), pointPos, decimals);
}

// The number a pattern writes. Amounts held in whole cents bring their exact digits; of every other number Format
// sees the 15 significant digits of the double.
struct FormatValue
{
    double number = 0; // also for amounts: it carries the sign and serves the exponent forms
    std::optional<quint64> absCents;
};

// ---------------------------------------------------------------------------------------------------------------
// Format patterns

// Splits a pattern at ';' outside quotes and backslash escapes.
std::vector<QStringView> patternSections(QStringView pattern)
{
    std::vector<QStringView> sections;
    qsizetype start = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'"')
            quoted = !quoted;
        else if (c == u'\\' && !quoted)
            ++i;
        else if (c == u';' && !quoted) {
            sections.push_back(pattern.mid(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(pattern.mid(start));
    return sections;
}

enum class PatternKind { Number, Date, Text };

bool isDateLetter(QChar c)
{
    switch (c.toLower().unicode()) {
    case u'd':
    case u'm':
    case u'y':
    case u'h':
    case u'n':
    case u's':
    case u'w':
    case u'q':
    case u'c':
        return true;
    default:
        return false;
    }
}

// Digit placeholders make a number pattern (date patterns never hold them); otherwise '@'/'&' make a text
// pattern and date letters a date pattern. Literal letters in number patterns therefore need no quoting.
PatternKind patternKind(QStringView pattern)
{
    bool hasText = false, hasDate = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'"') {
            while (++i < pattern.size() && pattern[i] != u'"') {
            }
        } else if (c == u'\\') {
            ++i;
        } else if (c == u'0' || c == u'#') {
            return PatternKind::Number;
        } else if (c == u'@' || c == u'&') {
            hasText = true;
        } else if (isDateLetter(c) || pattern.mid(i, 5).compare(u"ttttt", Qt::CaseInsensitive) == 0) {
            hasDate = true;
        }
    }
    if (hasText)
        return PatternKind::Text;
    return hasDate ? PatternKind::Date : PatternKind::Number;
}

// One section of a number pattern, taken apart into what comes before the decimal point, after it, and the
// exponent.
struct NumberPattern
{
    enum class Kind { Zero, Hash, Point, Literal };
    struct Token
    {
        Kind kind;
        QString text; // literal text
    };
    std::vector<Token> integerPart;
    std::vector<Token> fractionPart; // after the decimal point (which is its first token)
    std::vector<Token> exponentTail; // literals after the exponent digits
    bool grouping = false;
    int scaleThousands = 0;
    int percent = 0;
    bool hasExponent = false;
    bool exponentPlus = false;
    int exponentZeros = 0;
};

NumberPattern parseNumberPattern(QStringView section)
{
    NumberPattern pattern;
    using Kind = NumberPattern::Kind;
    bool inFraction = false;
    bool inExponent = false;
    bool placeholderSeen = false;
    int pendingCommas = 0;
    auto tokens = [&]() -> std::vector<NumberPattern::Token> & {
        if (inExponent)
            return pattern.exponentTail;
        return inFraction ? pattern.fractionPart : pattern.integerPart;
    };
    auto addLiteral = [&](const QString &text) {
        auto &list = tokens();
        if (!list.empty() && list.back().kind == Kind::Literal)
            list.back().text += text;
        else
            list.push_back({Kind::Literal, text});
    };
    auto closeInteger = [&]() {
        pattern.scaleThousands += pendingCommas;
        pendingCommas = 0;
    };

    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'"') {
            const qsizetype end = section.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? section.size() : end;
            addLiteral(section.mid(i + 1, stop - i - 1).toString());
            i = stop;
        } else if (c == u'\\') {
            if (i + 1 < section.size())
                addLiteral(QString(section[++i]));
        } else if ((c == u'0' || c == u'#') && !inExponent) {
            if (!inFraction && pendingCommas > 0) {
                pattern.grouping = true;
                pendingCommas = 0;
            }
            tokens().push_back({c == u'0' ? Kind::Zero : Kind::Hash, QString()});
            placeholderSeen = true;
        } else if (c == u'.' && !inFraction && !inExponent) {
            closeInteger();
            inFraction = true;
            pattern.fractionPart.push_back({Kind::Point, QString()});
        } else if (c == u',' && !inFraction && !inExponent) {
            if (placeholderSeen)
                ++pendingCommas;
        } else if (c == u'%') {
            ++pattern.percent;
            addLiteral(QStringLiteral("%"));
        } else if ((c == u'E' || c == u'e') && !inExponent && i + 2 < section.size() &&
                   (section[i + 1] == u'+' || section[i + 1] == u'-') &&
                   (section[i + 2] == u'0' || section[i + 2] == u'#')) {
            if (!inFraction)
                closeInteger();
            pattern.hasExponent = true;
            pattern.exponentPlus = section[i + 1] == u'+';
            i += 2;
            for (; i < section.size() && (section[i] == u'0' || section[i] == u'#'); ++i) {
                if (section[i] == u'0')
                    ++pattern.exponentZeros;
            }
            --i;
            inExponent = true;
        } else {
            addLiteral(QString(c));
        }
    }
    if (!inFraction && !inExponent)
        closeInteger();
    return pattern;
}

// Printouts write a hundred thousand amounts with one or two patterns: each pattern is taken apart once per thread.
// The few patterns of the program fit; a caller with ever new ones only finds the list started afresh.
const NumberPattern &parsedNumberPattern(QStringView section)
{
    thread_local std::vector<std::pair<QString, NumberPattern>> parsed;
    for (const auto &[text, pattern] : parsed)
        if (text == section)
            return pattern;
    constexpr std::size_t MostPatterns = 32;
    if (parsed.size() >= MostPatterns)
        parsed.clear();
    parsed.emplace_back(section.toString(), parseNumberPattern(section));
    return parsed.back().second;
}

int countPlaceholders(const std::vector<NumberPattern::Token> &tokens)
{
    int count = 0;
    for (const auto &token : tokens) {
        if (token.kind == NumberPattern::Kind::Zero || token.kind == NumberPattern::Kind::Hash)
            ++count;
    }
    return count;
}

// Fills the digits into the placeholders of the integer part from the right; surplus digits go to the leftmost
// placeholder, '0' places without a digit show a zero, '#' places nothing. Grouping runs over all written digits.
QString writeIntegerPart(const std::vector<NumberPattern::Token> &tokens, const QString &digits, bool grouping)
{
    const int places = countPlaceholders(tokens);
    std::vector<QString> filled;
    filled.reserve(size_t(places));
    int written = 0;
    int place = 0;
    for (const auto &token : tokens) {
        if (token.kind == NumberPattern::Kind::Literal)
            continue;
        const int fromRight = places - 1 - place;
        QString text;
        if (place == 0 && digits.size() > places)
            text = digits.left(digits.size() - places + 1);
        else if (fromRight < digits.size())
            text = digits[digits.size() - 1 - fromRight];
        else if (token.kind == NumberPattern::Kind::Zero)
            text = QStringLiteral("0");
        written += int(text.size());
        filled.push_back(text);
        ++place;
    }

    QString out;
    int remaining = written;
    place = 0;
    for (const auto &token : tokens) {
        if (token.kind == NumberPattern::Kind::Literal) {
            out += token.text;
            continue;
        }
        for (QChar digit : std::as_const(filled[size_t(place)])) {
            out += digit;
            --remaining;
            if (grouping && remaining > 0 && remaining % 3 == 0)
                out += u'.';
        }
        ++place;
    }
    return out;
}

// Writes the fraction digits; trailing zeros on '#' places are dropped, the decimal comma always stays.
QString writeFractionPart(const std::vector<NumberPattern::Token> &tokens, const QString &digits)
{
    std::vector<bool> optional;
    for (const auto &token : tokens) {
        if (token.kind == NumberPattern::Kind::Zero || token.kind == NumberPattern::Kind::Hash)
            optional.push_back(token.kind == NumberPattern::Kind::Hash);
    }
    qsizetype shown = qsizetype(optional.size());
    while (shown > 0 && optional[size_t(shown - 1)] && digits[shown - 1] == u'0')
        --shown;

    QString out;
    qsizetype place = 0;
    for (const auto &token : tokens) {
        switch (token.kind) {
        case NumberPattern::Kind::Point:
            out += u',';
            break;
        case NumberPattern::Kind::Literal:
            out += token.text;
            break;
        default:
            if (place < shown)
                out += digits[place];
            ++place;
            break;
        }
    }
    return out;
}

// Formats the absolute value with one section; *isZero tells whether the written number is zero.
QString formatNumberSection(const FormatValue &number, QStringView section, bool *isZero)
{
    const NumberPattern &pattern = parsedNumberPattern(section);
    const int decimals = countPlaceholders(pattern.fractionPart);
    double value =
        std::fabs(number.number) * std::pow(100.0, pattern.percent) / std::pow(1000.0, pattern.scaleThousands);

    // With an exponent the mantissa gets as many integer digits as the pattern has places before the point.
    QString exponentText;
    if (pattern.hasExponent) {
        int exponent = 0;
        if (value > 0) {
            const int places = std::max(1, countPlaceholders(pattern.integerPart));
            exponent = int(std::floor(std::log10(value))) - (places - 1);
            if (decimalDigits(value / std::pow(10.0, exponent), decimals).integer.size() > places)
                ++exponent; // 9,999 rounded up to 10,00
            value /= std::pow(10.0, exponent);
        }
        const QString sign = exponent < 0           ? QStringLiteral("-")
                             : pattern.exponentPlus ? QStringLiteral("+")
                                                    : QString();
        exponentText = u'E' + sign + QString::number(std::abs(exponent)).rightJustified(pattern.exponentZeros, u'0');
    }

    const DecimalDigits digits =
        number.absCents && !pattern.hasExponent
            ? centDigits(*number.absCents, 2 * pattern.percent - 3 * pattern.scaleThousands, decimals)
            : decimalDigits(value, decimals);
    *isZero = digits.isZero;
    QString out = writeIntegerPart(pattern.integerPart, digits.integer, pattern.grouping);
    // ".00" has no place before the point, but the whole part of the number is not dropped for it.
    if (countPlaceholders(pattern.integerPart) == 0 && !pattern.fractionPart.empty())
        out += digits.integer;
    if (!pattern.fractionPart.empty())
        out += writeFractionPart(pattern.fractionPart, digits.fraction);
    out += exponentText;
    for (const auto &token : pattern.exponentTail)
        out += token.text;
    return out;
}

// Sections: positive;negative;zero. Without a negative section the sign comes before the positive one's text.
// A negative value that rounds to zero loses its sign: amounts summed in doubles must not show "-0,00".
QString formatNumber(const FormatValue &number, QStringView pattern)
{
    const double value = number.number;
    const std::vector<QStringView> sections = patternSections(pattern);
    bool isZero = false;
    if (value == 0 && sections.size() >= 3 && !sections[2].isEmpty())
        return formatNumberSection(FormatValue{0, number.absCents ? std::optional<quint64>(0) : std::nullopt},
                                   sections[2], &isZero);
    if (value < 0 && sections.size() >= 2 && !sections[1].isEmpty())
        return formatNumberSection(number, sections[1], &isZero);
    const QString text = formatNumberSection(number, sections[0], &isZero);
    return value < 0 && !isZero ? u'-' + text : text;
}

QString formatNumber(double value, QStringView pattern)
{
    return formatNumber(FormatValue{value, std::nullopt}, pattern);
}

// '@' shows a character or a blank, '&' a character or nothing; filled from the right unless '!' asks for
// left to right; '<' and '>' force lower and upper case.
QString formatText(const QString &value, QStringView pattern)
{
    const QStringView section = patternSections(pattern).front();
    bool leftToRight = false;
    int places = 0;
    QString text = value;
    for (QChar c : section) {
        if (c == u'!')
            leftToRight = true;
        else if (c == u'<')
            text = text.toLower();
        else if (c == u'>')
            text = text.toUpper();
        else if (c == u'@' || c == u'&')
            ++places;
    }
    // Each place gets one character; the surplus goes with the first place (right to left) or the last.
    const qsizetype surplus = std::max<qsizetype>(0, text.size() - places);
    const qsizetype missing = std::max<qsizetype>(0, places - text.size());
    QString out;
    qsizetype next = 0;
    int place = 0;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'"') {
            const qsizetype end = section.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? section.size() : end;
            out += section.mid(i + 1, stop - i - 1);
            i = stop;
        } else if (c == u'\\') {
            if (i + 1 < section.size())
                out += section[++i];
        } else if (c == u'@' || c == u'&') {
            const bool empty = leftToRight ? place >= text.size() : place < missing;
            if (empty) {
                if (c == u'@')
                    out += u' ';
            } else {
                qsizetype take = 1;
                if (!leftToRight && next == 0)
                    take += surplus;
                if (leftToRight && place == places - 1)
                    take += surplus;
                out += QStringView(text).mid(next, take);
                next += take;
            }
            ++place;
        } else if (c != u'!' && c != u'<' && c != u'>') {
            out += c;
        }
    }
    return out;
}

int tokenLength(QChar letter, int run)
{
    switch (letter.unicode()) {
    case u'd':
        return std::min(run, 6);
    case u'm':
        return std::min(run, 4);
    case u'y':
        return run >= 4 ? 4 : std::min(run, 2);
    case u'h':
    case u'n':
    case u's':
    case u'w':
        return std::min(run, 2);
    default:
        return 1;
    }
}

// A date pattern: d dd ddd dddd ddddd dddddd, w ww, m mm mmm mmmm, q, y yy yyyy, h hh, n nn, s ss, ttttt, c.
// 'm' right after an hour means minutes. '/' is the German date separator '.', ':' the time separator.
QString formatDate(const Moment &moment, QStringView pattern)
{
    const QDate &date = moment.date;
    const int hour = moment.seconds / 3600;
    const int minute = moment.seconds / 60 % 60;
    const int second = moment.seconds % 60;
    QString out;
    bool afterHour = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == u'"') {
            const qsizetype end = pattern.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? pattern.size() : end;
            out += pattern.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (c == u'\\') {
            if (i + 1 < pattern.size())
                out += pattern[i + 1];
            i += 2;
            continue;
        }
        const QChar letter = c.toLower();
        int run = 1;
        while (i + run < pattern.size() && pattern[i + run].toLower() == letter)
            ++run;
        if (letter == u't' && run >= 5) {
            out += timeText(moment.seconds);
            afterHour = false;
            i += 5;
            continue;
        }
        if (!isDateLetter(letter)) {
            out += c == u'/' ? QChar(u'.') : c;
            ++i;
            continue;
        }
        const int length = tokenLength(letter, run);
        i += length;
        const bool isHour = letter == u'h';
        switch (letter.unicode()) {
        case u'd':
            if (length == 1)
                out += QString::number(date.day());
            else if (length == 2)
                out += twoDigits(date.day());
            else if (length == 3)
                out += QStringView(kDayAbbreviations[size_t(basicWeekday(date) - 1)]);
            else if (length == 4)
                out += QStringView(kDayNames[size_t(basicWeekday(date) - 1)]);
            else if (length == 5)
                out += dateText(date);
            else
                out += formatDate(moment, u"dddd, d. mmmm yyyy");
            break;
        case u'm':
            if (afterHour && length <= 2)
                out += length == 1 ? QString::number(minute) : twoDigits(minute);
            else if (length == 1)
                out += QString::number(date.month());
            else if (length == 2)
                out += twoDigits(date.month());
            else if (length == 3)
                out += QStringView(kMonthAbbreviations[size_t(date.month() - 1)]);
            else
                out += QStringView(kMonthNames[size_t(date.month() - 1)]);
            break;
        case u'y':
            if (length == 1)
                out += QString::number(date.dayOfYear());
            else if (length == 2)
                out += twoDigits(date.year() % 100);
            else
                out += QString::number(date.year()).rightJustified(4, u'0');
            break;
        case u'h':
            out += length == 1 ? QString::number(hour) : twoDigits(hour);
            break;
        case u'n':
            out += length == 1 ? QString::number(minute) : twoDigits(minute);
            break;
        case u's':
            out += length == 1 ? QString::number(second) : twoDigits(second);
            break;
        case u'w':
            if (length == 1) {
                out += QString::number(basicWeekday(date));
            } else {
                // Weeks start on Sunday and the first week holds the 1st of January.
                const int offset = basicWeekday(QDate(date.year(), 1, 1)) - 1;
                out += QString::number((date.dayOfYear() - 1 + offset) / 7 + 1);
            }
            break;
        case u'q':
            out += QString::number((date.month() - 1) / 3 + 1);
            break;
        case u'c':
            out += generalDateText(moment);
            break;
        default:
            break;
        }
        afterHour = isHour;
    }
    return out;
}

enum class Named {
    None,
    GeneralNumber,
    Currency,
    Fixed,
    Standard,
    Percent,
    Scientific,
    YesNo,
    TrueFalse,
    OnOff,
    GeneralDate,
    LongDate,
    ShortDate,
    LongTime,
    ShortTime
};

Named namedFormat(QStringView pattern)
{
    struct Entry
    {
        const char16_t *name;
        Named format;
    };
    static const Entry entries[] = {
        {u"General Number", Named::GeneralNumber},
        {u"Currency", Named::Currency},
        {u"Fixed", Named::Fixed},
        {u"Standard", Named::Standard},
        {u"Percent", Named::Percent},
        {u"Scientific", Named::Scientific},
        {u"Yes/No", Named::YesNo},
        {u"True/False", Named::TrueFalse},
        {u"On/Off", Named::OnOff},
        {u"General Date", Named::GeneralDate},
        {u"Long Date", Named::LongDate},
        {u"Short Date", Named::ShortDate},
        {u"Long Time", Named::LongTime},
        {u"Short Time", Named::ShortTime},
    };
    const QStringView trimmed = pattern.trimmed();
    for (const Entry &entry : entries) {
        if (trimmed.compare(QStringView(entry.name), Qt::CaseInsensitive) == 0)
            return entry.format;
    }
    return Named::None;
}

QString yesNo(double number, QStringView yes, QStringView no)
{
    return (number != 0 ? yes : no).toString();
}

// The pattern a named number format stands for; empty for the other named formats.
QStringView namedNumberPattern(Named named)
{
    switch (named) {
    case Named::Currency:
        return u"#,##0.00 €";
    case Named::Fixed:
        return u"0.00";
    case Named::Standard:
        return u"#,##0.00";
    case Named::Percent:
        return u"0.00%";
    case Named::Scientific:
        return u"0.00E+00";
    default:
        return {};
    }
}

QString formatNamed(const QVariant &value, Named named)
{
    double number = 0;
    Moment moment;
    switch (named) {
    case Named::Currency:
    case Named::Fixed:
    case Named::Standard:
    case Named::Percent:
    case Named::Scientific:
        return numberOf(value, &number) ? formatNumber(number, namedNumberPattern(named)) : CStr(value);
    case Named::GeneralNumber:
        return numberOf(value, &number) ? basicNumberText(number, 15) : CStr(value);
    case Named::YesNo:
        return numberOf(value, &number) ? yesNo(number, u"Ja", u"Nein") : CStr(value);
    case Named::TrueFalse:
        return numberOf(value, &number) ? yesNo(number, u"Wahr", u"Falsch") : CStr(value);
    case Named::OnOff:
        return numberOf(value, &number) ? yesNo(number, u"Ein", u"Aus") : CStr(value);
    case Named::GeneralDate:
        return momentForFormat(value, &moment) ? generalDateText(moment) : CStr(value);
    case Named::LongDate:
        return momentForFormat(value, &moment) ? formatDate(moment, u"dddd, d. mmmm yyyy") : CStr(value);
    case Named::ShortDate:
        return momentForFormat(value, &moment) ? formatDate(moment, u"dd.mm.yyyy") : CStr(value);
    case Named::LongTime:
        return momentForFormat(value, &moment) ? formatDate(moment, u"hh:nn:ss") : CStr(value);
    case Named::ShortTime:
        return momentForFormat(value, &moment) ? formatDate(moment, u"hh:nn") : CStr(value);
    case Named::None:
        break;
    }
    return CStr(value);
}

} // namespace

bool isNumberType(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isDateType(const QVariant &value)
{
    const int type = value.typeId();
    return type == QMetaType::QDate || type == QMetaType::QDateTime || type == QMetaType::QTime;
}

bool isComparedAsNumber(const QVariant &value)
{
    return isNumberType(value) || value.typeId() == QMetaType::Bool || isDateType(value);
}

// ---------------------------------------------------------------------------------------------------------------

QDate zeroDate()
{
    return QDate(1899, 12, 30);
}

QDateTime dateTime(const QDate &date, const QTime &time)
{
    return QDateTime(date, time, Qt::UTC);
}

QDateTime wallClock(const QDateTime &value)
{
    if (!value.isValid() || value.timeSpec() == Qt::UTC)
        return value;
    return QDateTime(value.date(), value.time(), Qt::UTC);
}

double toJetDate(const QDateTime &value)
{
    if (!value.isValid())
        return 0;
    // The program's times are wall clocks kept as UTC (conv::dateTime), and every date a save binds comes through
    // here: day and time are read from the count since the epoch, without the calendar's arithmetic.
    if (value.timeSpec() == Qt::UTC) {
        constexpr qint64 msecsPerDay = qint64(kSecondsPerDay) * 1000;
        constexpr qint64 epochFromZero = 25569; // 30.12.1899 to 01.01.1970
        const qint64 msecs = value.toMSecsSinceEpoch();
        const qint64 day = msecs >= 0 ? msecs / msecsPerDay : -((msecsPerDay - 1 - msecs) / msecsPerDay);
        return serialOfDay(day + epochFromZero, msecs - day * msecsPerDay);
    }
    return serialOf(value.date(), value.time().msecsSinceStartOfDay());
}

double toJetDate(const QDate &value)
{
    return value.isValid() ? serialOf(value, 0) : 0;
}

QDateTime fromJetDate(double serial)
{
    Moment moment;
    if (!momentFromSerial(serial, &moment))
        return QDateTime();
    return dateTimeOf(moment);
}

bool isZeroDate(const QDateTime &value)
{
    return !value.isValid() || (value.date() == zeroDate() && value.time().msecsSinceStartOfDay() == 0);
}

double Val(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && isValBlank(text[i]))
        ++i;
    if (i < text.size() && text[i] == u'&') {
        // Blanks count nowhere, not even inside "&H 1F".
        QString compact;
        for (qsizetype j = i + 1; j < text.size(); ++j) {
            if (!isValBlank(text[j]))
                compact += text[j];
        }
        double value = 0;
        return parseRadixNumber(compact, &value) ? value : 0.0;
    }

    std::string ascii;
    bool pointSeen = false;
    bool exponentSeen = false;
    bool digitSeen = false;
    qsizetype exponentMark = -1; // where the exponent starts in ascii, to drop it when no digit follows
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isValBlank(c))
            continue;
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9') {
            ascii.push_back(char(u));
            digitSeen = true;
            if (exponentSeen)
                exponentMark = -1;
        } else if ((u == u'+' || u == u'-') && ascii.empty()) {
            ascii.push_back(char(u));
        } else if ((u == u'+' || u == u'-') && exponentSeen && ascii.back() == 'e') {
            ascii.push_back(char(u));
        } else if (u == u'.' && !pointSeen && !exponentSeen) {
            ascii.push_back('.');
            pointSeen = true;
        } else if ((u == u'e' || u == u'E' || u == u'd' || u == u'D') && !exponentSeen && digitSeen) {
            exponentMark = qsizetype(ascii.size());
            ascii.push_back('e');
            exponentSeen = true;
        } else {
            break;
        }
    }
    if (exponentMark >= 0)
        ascii.resize(size_t(exponentMark));
    if (!digitSeen)
        return 0;
    if (!ascii.empty() && ascii.front() == '+')
        ascii.erase(ascii.begin());
    if (!ascii.empty() && ascii.back() == '.')
        ascii.pop_back();
    bool ok = false;
    return toDouble(ascii, &ok);
}

bool IsNumeric(const QVariant &value)
{
    if (isNullValue(value) || isDateType(value))
        return false;
    double number = 0;
    return numberOf(value, &number);
}

double CDbl(const QVariant &value, bool *ok)
{
    double number = 0;
    const bool converted = numberOf(value, &number);
    if (ok)
        *ok = converted;
    return converted ? number : 0.0;
}

qint32 CLng(const QVariant &value, bool *ok)
{
    bool converted = false;
    const double rounded = roundHalfEven(CDbl(value, &converted));
    converted =
        converted && rounded >= std::numeric_limits<qint32>::min() && rounded <= std::numeric_limits<qint32>::max();
    if (ok)
        *ok = converted;
    return converted ? qint32(rounded) : 0;
}

qint16 CInt(const QVariant &value, bool *ok)
{
    bool converted = false;
    const double rounded = roundHalfEven(CDbl(value, &converted));
    converted =
        converted && rounded >= std::numeric_limits<qint16>::min() && rounded <= std::numeric_limits<qint16>::max();
    if (ok)
        *ok = converted;
    return converted ? qint16(rounded) : qint16(0);
}

qint64 CLngLng(const QVariant &value, bool *ok)
{
    bool converted = true;
    qint64 number = 0;
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::UShort:
        number = value.toLongLong();
        break;
    case QMetaType::ULongLong:
        converted = value.toULongLong() <= quint64(std::numeric_limits<qint64>::max());
        number = qint64(value.toULongLong());
        break;
    default: {
        bool digits = false;
        if (isTextType(value))
            number = textOf(value).trimmed().toLongLong(&digits);
        if (digits)
            break;
        // 2^63 is the first double past the range; every double below it converts exactly.
        const double rounded = roundHalfEven(CDbl(value, &converted));
        converted = converted && rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0;
        number = converted ? qint64(rounded) : 0;
    }
    }
    if (ok)
        *ok = converted;
    return converted ? number : 0;
}

bool CBool(const QVariant &value, bool *ok)
{
    if (ok)
        *ok = true;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (isTextType(value) && !isNullValue(value)) {
        const QString text = textOf(value).trimmed();
        if (text.compare(u"Wahr", Qt::CaseInsensitive) == 0 || text.compare(u"True", Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(u"Falsch", Qt::CaseInsensitive) == 0 || text.compare(u"False", Qt::CaseInsensitive) == 0)
            return false;
    }
    double number = 0;
    if (numberOf(value, &number))
        return number != 0;
    if (ok)
        *ok = false;
    return false;
}

QString CStr(const QVariant &value)
{
    if (isNullValue(value))
        return QString();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("Wahr") : QStringLiteral("Falsch");
    case QMetaType::Double:
        return basicNumberText(value.toDouble(), 15);
    case QMetaType::Float:
        return basicNumberText(double(value.toFloat()), 7);
    case QMetaType::QString:
        return value.toString();
    default:
        break;
    }
    if (isNumberType(value))
        return value.toString();
    Moment moment;
    if (isDateType(value))
        return momentOfDateValue(value, &moment) ? generalDateText(moment) : QString();
    return textOf(value);
}

bool IsDate(const QVariant &value)
{
    Moment moment;
    return momentOfValue(value, false, &moment);
}

QDateTime CDate(const QVariant &value, bool *ok)
{
    if (value.typeId() == QMetaType::QDateTime && value.toDateTime().isValid()) {
        if (ok)
            *ok = true;
        return value.toDateTime();
    }
    Moment moment;
    const bool converted = momentOfValue(value, true, &moment);
    if (ok)
        *ok = converted;
    return converted ? dateTimeOf(moment) : QDateTime();
}

QString Format(const QVariant &value, const QString &pattern)
{
    if (isNullValue(value))
        return QString();
    if (pattern.isEmpty())
        return CStr(value);
    const Named named = namedFormat(pattern);
    if (named != Named::None)
        return formatNamed(value, named);

    switch (patternKind(pattern)) {
    case PatternKind::Number: {
        double number = 0;
        return numberOf(value, &number) ? formatNumber(number, pattern) : CStr(value);
    }
    case PatternKind::Date: {
        Moment moment;
        return momentForFormat(value, &moment) ? formatDate(moment, pattern) : CStr(value);
    }
    case PatternKind::Text:
        return formatText(CStr(value), pattern);
    }
    return CStr(value);
}

QString FormatCents(qint64 cents, const QString &pattern)
{
    const double number = double(cents) / 100.0;
    // The magnitude of the most negative cents has no qint64 of its own.
    const quint64 absCents = cents < 0 ? quint64(-(cents + 1)) + 1 : quint64(cents);
    const Named named = namedFormat(pattern);
    QStringView numberPattern = pattern;
    if (named != Named::None)
        numberPattern = namedNumberPattern(named);
    else if (pattern.isEmpty() || patternKind(pattern) != PatternKind::Number)
        numberPattern = {};
    if (numberPattern.isEmpty())
        return Format(number, pattern);
    return formatNumber(FormatValue{number, absCents}, numberPattern);
}

qint64 RoundToCents(double value, bool *ok)
{
    // Sums over thousands of rows come here, so the digits are written out only near a half cent: elsewhere the 15
    // digits (off by at most 5e-15 of the value) and the product (off by one rounding) round to the same cent.
    const double scaled = std::fabs(value) * 100.0;
    if (scaled < 1e15) {
        const double whole = std::floor(scaled);
        const double fraction = scaled - whole;
        if (std::fabs(fraction - 0.5) > scaled * 1e-14 + 1e-12) {
            if (ok)
                *ok = true;
            const qint64 rounded = qint64(whole) + (fraction > 0.5 ? 1 : 0);
            return value < 0 ? -rounded : rounded;
        }
    }
    const DecimalDigits digits = decimalDigits(std::fabs(value), 2);
    // 18 digits of cents always fit into a qint64; longer values are beyond any amount.
    const bool fits = std::isfinite(value) && digits.integer.size() <= 16;
    if (ok)
        *ok = fits;
    if (!fits)
        return 0;
    const qint64 cents = QString(digits.integer + digits.fraction).toLongLong();
    return value < 0 ? -cents : cents;
}

double Round(double value, int digits)
{
    if (!std::isfinite(value))
        return value;
    const double factor = std::pow(10.0, digits);
    const double scaled = value * factor;
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 4503599627370496.0) // 2^52: already whole
        return value;
    return roundHalfEven(scaled) / factor;
}

} // namespace conv
