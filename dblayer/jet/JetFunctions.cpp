/*
 * Adds a Basic-style function set, a LIKE operator and the JET_DE collation to an SQLite
 * connection. registerFunctions walks one table of definitions and hands each entry to SQLite,
 * which then calls the functions with raw sqlite3_value arguments. The argument readers turn these
 * into texts, numbers or dates; a reader that fails has already set the error on the context, so
 * its caller only returns. Dates travel as serial numbers in doubles and are split into a calendar
 * day and whole seconds for arithmetic. The functions keep no state between calls, except LIKE,
 * whose matcher object holds the last compiled pattern and lives as long as its registration.
 */
#include "jet/JetFunctions.h"

#include "jet/GermanCollation.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"

#include <QString>
#include <QVariant>
#include <sqlite3.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace jet {
namespace {

using Function = void (*)(sqlite3_context *, int, sqlite3_value **);

// ---------------------------------------------------------------------------------------------------------------
// Reading arguments and writing results
// ---------------------------------------------------------------------------------------------------------------

bool isNull(sqlite3_value *value)
{
    return sqlite3_value_type(value) == SQLITE_NULL;
}

// Used where one Null operand makes the whole result Null. It has to run before the argument
// readers, which would take Null for an empty text and report a type mismatch or compute with it.
bool anyNull(int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i) {
        if (isNull(argv[i]))
            return true;
    }
    return false;
}

// The view points into memory SQLite owns for this value: it is good only until the function
// returns or the value is converted again, so anything kept between calls has to be copied.
std::string_view rawText(sqlite3_value *value)
{
    // The text is fetched before the byte count, because this call may convert the value and
    // sqlite3_value_bytes must then measure the converted form.
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    return text ? std::string_view(text, static_cast<size_t>(sqlite3_value_bytes(value))) : std::string_view();
}

// The text of a value as Jet sees it: numbers in German notation (1,5), texts as they are.
QString textOf(sqlite3_value *value)
{
    // A blob takes the default branch, so its bytes are read as UTF-8 text.
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return QString::number(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return conv::CStr(sqlite3_value_double(value));
    case SQLITE_NULL:
        return QString();
    default: {
        const std::string_view text = rawText(value);
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    }
}

// As textOf, in UTF-8; 'scratch' keeps converted numbers alive while the view is used.
std::string_view utf8Of(sqlite3_value *value, std::string &scratch)
{
    // Only floats need rewriting, from 1.5 to "1,5". SQLite writes integers as plain digits, which
    // are the same in German notation, so they go through rawText together with the texts.
    if (sqlite3_value_type(value) == SQLITE_FLOAT) {
        scratch = conv::CStr(sqlite3_value_double(value)).toStdString();
        return scratch;
    }
    return rawText(value);
}

// Keeps number and text apart for the conv functions that take a QVariant; Null becomes an invalid
// variant and a blob becomes text.
QVariant variantOf(sqlite3_value *value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_value_int64(value)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(value));
    case SQLITE_NULL:
        return QVariant();
    default:
        return QVariant(textOf(value));
    }
}

// Asks for the storage type, not the content: the text "12" is no number here and goes through the
// German text rules instead.
bool isNumber(sqlite3_value *value)
{
    const int type = sqlite3_value_type(value);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

void resultText(sqlite3_context *context, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, since utf8 is destroyed when this
    // function ends.
    sqlite3_result_text(context, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

// Basic's True is -1, not SQLite's 1, so results compare equal to True values stored as -1.
void resultBool(sqlite3_context *context, bool value)
{
    sqlite3_result_int(context, value ? -1 : 0);
}

// Sets the error but does not leave the calling function: the caller must return without setting
// another result. The -1 lets SQLite measure the message up to its terminating zero.
void typeMismatch(sqlite3_context *context)
{
    sqlite3_result_error(context, kTypeMismatchMessage, -1);
}

void invalidArgument(sqlite3_context *context)
{
    sqlite3_result_error(context, kInvalidArgumentMessage, -1);
}

// A number argument: numbers as they are, texts by the German rules ("1.234,5").
bool numberArg(sqlite3_context *context, sqlite3_value *value, double *result)
{
    if (isNumber(value)) {
        *result = sqlite3_value_double(value);
        return true;
    }
    // The caller has to deal with Null first, as Null arrives here as an empty text. When this
    // returns false, the error is already on the context.
    bool ok = false;
    *result = conv::CDbl(textOf(value), &ok);
    if (!ok)
        typeMismatch(context);
    return ok;
}

// A whole-number argument (a length, a position, a count): Basic rounds half to even.
bool integerArg(sqlite3_context *context, sqlite3_value *value, qint64 *result)
{
    // Integers are taken over directly: a detour through double would lose digits above 2^53.
    if (sqlite3_value_type(value) == SQLITE_INTEGER) {
        *result = sqlite3_value_int64(value);
        return true;
    }
    double number = 0;
    if (!numberArg(context, value, &number))
        return false;
    // Under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    number = std::nearbyint(number);
    // The limit lies just below 2^63, so the cast that follows is defined. The comparison is
    // written negated so that NaN, for which every comparison is false, ends in the overflow error
    // too.
    if (!(std::fabs(number) < 9.2e18)) {
        sqlite3_result_error(context, kOverflowMessage, -1);
        return false;
    }
    *result = static_cast<qint64>(number);
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Dates as serial numbers
// ---------------------------------------------------------------------------------------------------------------

constexpr qint64 kSecondsPerDay = 86400;
// 1.1.100 and the day after 31.12.9999.
constexpr double kMinSerial = -657434.0;
// Compared with <, so every time of day on the last day is let in: 2958465.75 is 31.12.9999 18:00.
constexpr double kMaxSerial = 2958466.0;

// A point in time as the calendar sees it, without time zones: Jet has none.
struct Stamp
{
    QDate date;
    // Stays within 0 to 86399: decodeSerial and fromAbsoluteSeconds both carry whole days over
    // into the date, and encodeSerial relies on that.
    qint64 seconds = 0; // since midnight
};

// Division rounding down, where C++ rounds toward zero. For a positive b the rest a - q * b is
// then never negative, which the splitting into days and seconds, or years and months, needs.
qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    // Corrects only inexact quotients with a negative result: -7 / 2 gives -3 and becomes -4,
    // while -8 / 2 stays -4.
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Jet's serials: the whole part counts days from 30.12.1899, the fraction is the time of day taken by its
// absolute value, so -1.25 is 29.12.1899 06:00. Whole seconds, as the databases store them.
Stamp decodeSerial(double serial)
{
    const double days = std::trunc(serial);
    // Rounding rather than cutting, because times of day are seldom exact in a double: 08:05 is
    // 29100 / 86400 and may come back as slightly less than 29100 seconds.
    qint64 seconds = std::llround(std::fabs(serial - days) * kSecondsPerDay);
    qint64 dayNumber = static_cast<qint64>(days);
    // Rounding can reach a full day: the fraction 0.999999 gives 86399.9 seconds, rounded to
    // 86400, which is midnight of the next day. Adding one is right for negative serials too:
    // -1.999999 becomes day 0 at 00:00.
    if (seconds >= kSecondsPerDay) {
        seconds -= kSecondsPerDay;
        ++dayNumber;
    }
    return Stamp{conv::zeroDate().addDays(dayNumber), seconds};
}

// The reverse of decodeSerial; seconds must be within one day.
double encodeSerial(const QDate &date, qint64 seconds)
{
    const double days = static_cast<double>(conv::zeroDate().daysTo(date));
    const double fraction = static_cast<double>(seconds) / kSecondsPerDay;
    // Before the zero date the time is subtracted: 29.12.1899 06:00 is -1 - 0.25 = -1.25. Adding
    // it would give -0.75, which decodeSerial reads as 30.12.1899 18:00.
    return days < 0 ? days - fraction : days + fraction;
}

double encodeSerial(const QDateTime &value)
{
    // The integer division cuts off milliseconds, so 23:59:59.9 stays on its own day instead of
    // rounding up to the next.
    return encodeSerial(value.date(), value.time().msecsSinceStartOfDay() / 1000);
}

// Jet's dates run from 1.1.100 to 31.12.9999.
bool inDateRange(const QDate &date)
{
    return date.isValid() && date.year() >= 100 && date.year() <= 9999;
}

// A date argument: a serial number, or a text CDate reads ("13.12.2026", "13.12.2026 08:05", "2026-12-13").
bool dateArg(sqlite3_context *context, sqlite3_value *value, double *serial)
{
    // The two kinds of argument fail differently: a number outside the calendar is an overflow, a
    // text that is no date a type mismatch.
    if (isNumber(value)) {
        *serial = sqlite3_value_double(value);
        // Checked before decodeSerial casts the whole part to an integer and adds it to a date.
        if (std::isfinite(*serial) && *serial >= kMinSerial && *serial < kMaxSerial)
            return true;
        sqlite3_result_error(context, kOverflowMessage, -1);
        return false;
    }
    bool ok = false;
    const QDateTime parsed = conv::CDate(textOf(value), &ok);
    if (!ok || !parsed.isValid()) {
        typeMismatch(context);
        return false;
    }
    *serial = encodeSerial(parsed);
    return true;
}

// Texts also take the way through the serial number, so a text and a number naming the same moment
// give the same Stamp.
bool stampArg(sqlite3_context *context, sqlite3_value *value, Stamp *stamp)
{
    double serial = 0;
    if (!dateArg(context, value, &serial))
        return false;
    *stamp = decodeSerial(serial);
    return true;
}

// The gate for computed dates: a sum that leaves the calendar range, or an invalid QDate from the
// arithmetic, ends as an invalid argument and not as a serial number that other functions would
// refuse later.
void resultDate(sqlite3_context *context, const QDate &date, qint64 seconds)
{
    if (!inDateRange(date)) {
        invalidArgument(context);
        return;
    }
    sqlite3_result_double(context, encodeSerial(date, seconds));
}

// Seconds on one continuous scale, for differences and additions of hours, minutes and seconds.
qint64 absoluteSeconds(const Stamp &stamp)
{
    // The serial number itself cannot serve here, since its fraction counts away from zero before
    // 30.12.1899. Julian days give a scale that rises evenly; the year 9999 lies near 4.6e11
    // seconds, far inside qint64.
    return stamp.date.toJulianDay() * kSecondsPerDay + stamp.seconds;
}

Stamp fromAbsoluteSeconds(qint64 seconds)
{
    // Rounding down keeps the seconds between 0 and 86399 for negative values as well: -1 is day
    // -1 with 86399 seconds.
    const qint64 day = floorDiv(seconds, kSecondsPerDay);
    return Stamp{QDate::fromJulianDay(day), seconds - day * kSecondsPerDay};
}

// First day of the week as Basic numbers it: 1 Sunday ... 7 Saturday; 0 the system's, which is Monday here.
bool firstDayArg(sqlite3_context *context, int argc, sqlite3_value **argv, int index, int *firstDay)
{
    *firstDay = 1;
    // A left-out argument and Null both keep Sunday, so a caller can pass Null here and still give
    // the argument after it.
    if (argc <= index || isNull(argv[index]))
        return true;
    qint64 value = 0;
    if (!integerArg(context, argv[index], &value))
        return false;
    if (value < 0 || value > 7) {
        invalidArgument(context);
        return false;
    }
    *firstDay = value == 0 ? 2 : static_cast<int>(value);
    return true;
}

// 0 for the first day of the week, 6 for the last.
int weekdayIndex(const QDate &date, int firstDay)
{
    const int sundayBased = date.dayOfWeek() % 7; // Sunday 0, Monday 1 ... Saturday 6
    // The difference can be negative and % keeps the sign, hence the second step: a Sunday in
    // weeks starting on Monday gives (0 - 1) % 7 = -1, plus 7 is 6, the last day.
    return ((sundayBased - (firstDay - 1)) % 7 + 7) % 7;
}

// Invalid stands for a text that names no interval; callers turn it into an error before they
// compute anything.
enum class Interval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second, Invalid };

// Ignores case and surrounding blanks. Easily mixed up: "m" is the month and "n" the minute, "y"
// the day of the year and "yyyy" the year.
Interval parseInterval(sqlite3_value *value)
{
    const QString text = textOf(value).trimmed().toLower();
    if (text == u"yyyy")
        return Interval::Year;
    if (text == u"q")
        return Interval::Quarter;
    if (text == u"m")
        return Interval::Month;
    if (text == u"y")
        return Interval::DayOfYear;
    if (text == u"d")
        return Interval::Day;
    if (text == u"w")
        return Interval::Weekday;
    if (text == u"ww")
        return Interval::Week;
    if (text == u"h")
        return Interval::Hour;
    if (text == u"n")
        return Interval::Minute;
    if (text == u"s")
        return Interval::Second;
    return Interval::Invalid;
}

// Basic's reading of a two-digit year in DateSerial.
int windowYear(qint64 year)
{
    // 0 to 29 become 2000 to 2029 and 30 to 99 become 1930 to 1999; other years, negative ones
    // included, stay as they are. The caller limits the year first, so the casts cannot overflow.
    if (year >= 0 && year < 30)
        return static_cast<int>(2000 + year);
    if (year >= 30 && year < 100)
        return static_cast<int>(1900 + year);
    return static_cast<int>(year);
}

// ---------------------------------------------------------------------------------------------------------------
// Text functions
// ---------------------------------------------------------------------------------------------------------------

void fnLeftRight(sqlite3_context *context, int argc, sqlite3_value **argv, bool left)
{
    // Null in the text or in the length gives Null, before the length is looked at.
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    qint64 length = 0;
    if (!integerArg(context, argv[1], &length))
        return;
    if (length < 0)
        return invalidArgument(context);
    const QString text = textOf(argv[0]);
    // Lengths count UTF-16 units, as in fnLen. A length beyond the text gives the whole text, so
    // no upper check is needed.
    resultText(context, left ? text.left(length) : text.right(length));
}

void fnLeft(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    fnLeftRight(context, argc, argv, true);
}

void fnRight(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    fnLeftRight(context, argc, argv, false);
}

void fnMid(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    qint64 start = 0;
    // -1 tells QString::mid to take everything up to the end, so it must not be mistaken for a
    // negative length given by the caller; that is why argc is asked again below.
    qint64 length = -1;
    if (!integerArg(context, argv[1], &start) || (argc > 2 && !integerArg(context, argv[2], &length)))
        return;
    if (start < 1 || (argc > 2 && length < 0))
        return invalidArgument(context);
    const QString text = textOf(argv[0]);
    // Basic counts positions from 1 and Qt from 0: Mid("Konto", 2, 3) calls mid(1, 3) and gives
    // "ont". A start past the end gives an empty text, not Null.
    resultText(context, text.mid(start - 1, argc > 2 ? length : -1));
}

// Length in UTF-16 units, as Basic counts; counted on the UTF-8 bytes without converting.
void fnLen(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    std::string scratch;
    const std::string_view text = utf8Of(argv[0], scratch);
    qint64 length = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes of the form 10xxxxxx continue a character and are not counted. "A", "ü" and an
        // emoji take 1, 2 and 4 bytes; they count 1 + 1 + 2 = 4, as the emoji's first byte passes
        // this test and the next one.
        if ((byte & 0xC0) != 0x80)
            ++length;
        if (byte >= 0xF0)
            ++length; // outside the BMP: a surrogate pair
    }
    sqlite3_result_int64(context, length);
}

// UCase and LCase map character by character, as Windows does: "straße" becomes "STRAßE", not "STRASSE".
void mapCase(sqlite3_context *context, sqlite3_value *value, UChar32 (*map)(UChar32))
{
    if (isNull(value))
        return sqlite3_result_null(context);
    std::string scratch;
    const std::string_view text = utf8Of(value, scratch);
    // The eight spare bytes let many short texts through without growing the buffer; only the
    // first 'out' bytes are part of the result.
    std::string result(text.size() + 8, '\0');
    const auto *bytes = reinterpret_cast<const uint8_t *>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t in = 0;
    int32_t out = 0;
    while (in < length) {
        UChar32 c = 0;
        // Moves 'in' past the character and yields a negative value for malformed bytes, which
        // become U+FFFD so that one damaged character does not fail the statement.
        U8_NEXT(bytes, in, length, c);
        c = c < 0 ? 0xFFFD : map(c);
        // A mapped character can need more bytes than its source: U+0250 takes two, its capital
        // U+2C6F three. U8_APPEND_UNSAFE checks no bounds, so room for the longest character must
        // be there before each append.
        if (static_cast<std::size_t>(out) + U8_MAX_LENGTH > result.size())
            result.resize(result.size() * 2 + U8_MAX_LENGTH);
        // The data pointer is fetched anew for each character because the resize may have moved
        // the buffer.
        U8_APPEND_UNSAFE(reinterpret_cast<uint8_t *>(result.data()), out, c);
    }
    sqlite3_result_text(context, result.data(), out, SQLITE_TRANSIENT);
}

void fnUCase(sqlite3_context *context, int, sqlite3_value **argv)
{
    mapCase(context, argv[0], u_toupper);
}

void fnLCase(sqlite3_context *context, int, sqlite3_value **argv)
{
    mapCase(context, argv[0], u_tolower);
}

// InStr([start,] text, sought[, compare]): 1-based position, 0 when not found; compare 1 ignores case.
void fnInStr(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    qint64 start = 1;
    int first = 0;
    // From three arguments on, the first is the start and the texts move up by one; 'first' is the
    // index of the text searched. A compare mode can therefore only be given together with a
    // start.
    if (argc >= 3) {
        if (isNull(argv[0]))
            return invalidArgument(context);
        if (!integerArg(context, argv[0], &start))
            return;
        if (start < 1)
            return invalidArgument(context);
        first = 1;
    }
    Qt::CaseSensitivity sensitivity = Qt::CaseSensitive;
    // A Null compare mode counts as left out, whereas a Null start is an error.
    if (argc == 4 && !isNull(argv[3])) {
        qint64 compare = 0;
        if (!integerArg(context, argv[3], &compare))
            return;
        if (compare < 0 || compare > 2)
            return invalidArgument(context);
        // Modes 1 and 2 are treated alike.
        if (compare >= 1)
            sensitivity = Qt::CaseInsensitive;
    }
    // Comes after the checks of start and mode, so a wrong start is reported even when one of the
    // texts is Null.
    if (isNull(argv[first]) || isNull(argv[first + 1]))
        return sqlite3_result_null(context);
    const QString text = textOf(argv[first]);
    const QString sought = textOf(argv[first + 1]);
    // Has to come before the test for an empty sought text: that is found at the start position,
    // but only if the position exists. InStr("", "") is therefore 0.
    if (start > text.size())
        return sqlite3_result_int(context, 0);
    if (sought.isEmpty())
        return sqlite3_result_int64(context, start);
    // indexOf counts from 0 and gives -1 for not found, so adding 1 yields both the Basic position
    // and the 0. InStr(3, "Rechnung", "n") searches from index 2, finds index 4 and returns 5.
    sqlite3_result_int64(context, text.indexOf(sought, start - 1, sensitivity) + 1);
}

// Trim, LTrim, RTrim take off blanks only, not tabs or line breaks.
void trimBlanks(sqlite3_context *context, sqlite3_value *value, bool leading, bool trailing)
{
    if (isNull(value))
        return sqlite3_result_null(context);
    std::string scratch;
    // Trimming on bytes is enough: in UTF-8 the byte of a blank does not occur inside a longer
    // character.
    std::string_view text = utf8Of(value, scratch);
    if (leading) {
        while (!text.empty() && text.front() == ' ')
            text.remove_prefix(1);
    }
    if (trailing) {
        while (!text.empty() && text.back() == ' ')
            text.remove_suffix(1);
    }
    // The view may point into the local scratch text, so SQLite has to copy it.
    sqlite3_result_text(context, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void fnTrim(sqlite3_context *context, int, sqlite3_value **argv)
{
    trimBlanks(context, argv[0], true, true);
}

void fnLTrim(sqlite3_context *context, int, sqlite3_value **argv)
{
    trimBlanks(context, argv[0], true, false);
}

void fnRTrim(sqlite3_context *context, int, sqlite3_value **argv)
{
    trimBlanks(context, argv[0], false, true);
}

void fnSpace(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    qint64 count = 0;
    if (!integerArg(context, argv[0], &count))
        return;
    if (count < 0)
        return invalidArgument(context);
    // A limit of -1 reads the setting without changing it. Asking before the string is built lets
    // a huge count fail without allocating the memory.
    if (count > sqlite3_limit(sqlite3_context_db_handle(context), SQLITE_LIMIT_LENGTH, -1))
        return sqlite3_result_error_toobig(context);
    const std::string blanks(static_cast<size_t>(count), ' ');
    sqlite3_result_text(context, blanks.data(), static_cast<int>(blanks.size()), SQLITE_TRANSIENT);
}

// Chr and Asc work in the Windows code page the data came from (1252): Chr(128) is the euro sign.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void fnChr(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    qint64 code = 0;
    if (!integerArg(context, argv[0], &code))
        return;
    if (code < 0 || code > 255)
        return invalidArgument(context);
    // Only 0x80 to 0x9F differ between the code page and Unicode; elsewhere the code is the
    // character. Chr(150) reads index 22 and gives U+2013, the en dash.
    const char16_t unit = (code >= 0x80 && code < 0xA0) ? kCp1252High[code - 0x80] : static_cast<char16_t>(code);
    resultText(context, QString(QChar(unit)));
}

void fnAsc(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    const QString text = textOf(argv[0]);
    // An empty text has no first character and so no code; this is an error, not 0 or Null.
    if (text.isEmpty())
        return invalidArgument(context);
    const char16_t unit = text.at(0).unicode();
    // The two ranges in which code page and Unicode agree need no search.
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return sqlite3_result_int(context, unit);
    // The reverse of the lookup in fnChr: U+201C stands at index 19, so the result is 0x80 + 19 =
    // 147.
    for (std::size_t i = 0; i < kCp1252High.size(); ++i) {
        if (kCp1252High[i] == unit)
            return sqlite3_result_int(context, static_cast<int>(0x80 + i));
    }
    sqlite3_result_int(context, '?'); // not in the code page, as Windows converts it
}

void fnFormat(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    // A missing pattern and a Null pattern are both passed on as an empty one.
    const QString pattern = argc > 1 && !isNull(argv[1]) ? textOf(argv[1]) : QString();
    resultText(context, conv::Format(variantOf(argv[0]), pattern));
}

// ---------------------------------------------------------------------------------------------------------------
// Date functions
// ---------------------------------------------------------------------------------------------------------------

void fnDate(sqlite3_context *context, int, sqlite3_value **)
{
    sqlite3_result_double(context, encodeSerial(platform::today(), 0));
}

void fnNow(sqlite3_context *context, int, sqlite3_value **)
{
    sqlite3_result_double(context, encodeSerial(platform::now()));
}

void fnTime(sqlite3_context *context, int, sqlite3_value **)
{
    // Placing the time on the zero date leaves only the fraction: 06:00 gives 0.25.
    sqlite3_result_double(context,
                          encodeSerial(conv::zeroDate(), platform::now().time().msecsSinceStartOfDay() / 1000));
}

enum class Part { Year, Month, Day, Hour, Minute, Second };

void datePart(sqlite3_context *context, sqlite3_value *value, Part part)
{
    if (isNull(value))
        return sqlite3_result_null(context);
    // The parts are taken after rounding to whole seconds, so a time such as 08:05, inexact as a
    // double, does not come out as minute 4.
    Stamp stamp;
    if (!stampArg(context, value, &stamp))
        return;
    switch (part) {
    case Part::Year:
        return sqlite3_result_int(context, stamp.date.year());
    case Part::Month:
        return sqlite3_result_int(context, stamp.date.month());
    case Part::Day:
        return sqlite3_result_int(context, stamp.date.day());
    case Part::Hour:
        return sqlite3_result_int64(context, stamp.seconds / 3600);
    case Part::Minute:
        // 08:05:30 is 29130 seconds: 29130 / 3600 is hour 8, 29130 / 60 = 485 and 485 % 60 is
        // minute 5, 29130 % 60 is second 30.
        return sqlite3_result_int64(context, stamp.seconds / 60 % 60);
    case Part::Second:
        return sqlite3_result_int64(context, stamp.seconds % 60);
    }
}

void fnYear(sqlite3_context *context, int, sqlite3_value **argv)
{
    datePart(context, argv[0], Part::Year);
}

void fnMonth(sqlite3_context *context, int, sqlite3_value **argv)
{
    datePart(context, argv[0], Part::Month);
}

void fnDay(sqlite3_context *context, int, sqlite3_value **argv)
{
    datePart(context, argv[0], Part::Day);
}

void fnHour(sqlite3_context *context, int, sqlite3_value **argv)
{
    datePart(context, argv[0], Part::Hour);
}

void fnMinute(sqlite3_context *context, int, sqlite3_value **argv)
{
    datePart(context, argv[0], Part::Minute);
}

void fnSecond(sqlite3_context *context, int, sqlite3_value **argv)
{
    datePart(context, argv[0], Part::Second);
}

void fnWeekday(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    Stamp stamp;
    int firstDay = 1;
    // The readers run left to right and stop at the first failure, so the message belongs to the
    // first wrong argument.
    if (!stampArg(context, argv[0], &stamp) || !firstDayArg(context, argc, argv, 1, &firstDay))
        return;
    // Serial 0, 30.12.1899, is a Saturday: 7 in weeks starting on Sunday, 6 in weeks starting on
    // Monday.
    sqlite3_result_int(context, weekdayIndex(stamp.date, firstDay) + 1);
}

// The week of the year of DatePart("ww"): 1 the week of 1 January, 2 the first with four days, 3 the first full.
int weekOfYear(const QDate &date, int firstDay, int firstWeek)
{
    const QDate january1(date.year(), 1, 1);
    // The number of days of 1 January's week that still lie in the old year; 7 - offset lie in the
    // new one.
    const int offset = weekdayIndex(january1, firstDay);
    QDate weekOneStart = january1.addDays(-offset);
    // An offset above 3 leaves fewer than four days in the new year and one above 0 leaves no full
    // week, so under these rules week 1 starts seven days later.
    if ((firstWeek == 2 && offset > 3) || (firstWeek == 3 && offset > 0))
        weekOneStart = weekOneStart.addDays(7);
    // Days before week 1 belong to the last week of the old year. With Monday and rule 2, week 1
    // of 2021 starts on 4.1., so 2.1.2021 is asked again as 31.12.2020: 367 days after 30.12.2019,
    // 367 / 7 + 1 = week 53. One step back is enough, as 31 December is not before week 1 of its
    // own year.
    if (date < weekOneStart)
        return weekOfYear(QDate(date.year() - 1, 12, 31), firstDay, firstWeek);
    return static_cast<int>(weekOneStart.daysTo(date) / 7 + 1);
}

void fnDatePart(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    // A Null interval is an error, a Null date gives Null; the interval is asked first, so it
    // decides when both are Null.
    if (isNull(argv[0]))
        return invalidArgument(context);
    if (isNull(argv[1]))
        return sqlite3_result_null(context);
    const Interval interval = parseInterval(argv[0]);
    Stamp stamp;
    int firstDay = 1;
    if (interval == Interval::Invalid)
        return invalidArgument(context);
    if (!stampArg(context, argv[1], &stamp) || !firstDayArg(context, argc, argv, 2, &firstDay))
        return;
    qint64 firstWeek = 1;
    // The week rule is checked whatever the interval, so a wrong one is refused even where only
    // "ww" uses it.
    if (argc > 3 && !isNull(argv[3])) {
        if (!integerArg(context, argv[3], &firstWeek))
            return;
        if (firstWeek == 0)
            firstWeek = 2; // the German rule
        if (firstWeek < 1 || firstWeek > 3)
            return invalidArgument(context);
    }
    const QDate &date = stamp.date;
    switch (interval) {
    case Interval::Year:
        return sqlite3_result_int(context, date.year());
    case Interval::Quarter:
        // The integer division groups the months by three: November gives (11 - 1) / 3 + 1 = 4.
        return sqlite3_result_int(context, (date.month() - 1) / 3 + 1);
    case Interval::Month:
        return sqlite3_result_int(context, date.month());
    case Interval::DayOfYear:
        return sqlite3_result_int(context, date.dayOfYear());
    case Interval::Day:
        return sqlite3_result_int(context, date.day());
    case Interval::Weekday:
        return sqlite3_result_int(context, weekdayIndex(date, firstDay) + 1);
    case Interval::Week:
        return sqlite3_result_int(context, weekOfYear(date, firstDay, static_cast<int>(firstWeek)));
    case Interval::Hour:
        return sqlite3_result_int64(context, stamp.seconds / 3600);
    case Interval::Minute:
        return sqlite3_result_int64(context, stamp.seconds / 60 % 60);
    case Interval::Second:
        return sqlite3_result_int64(context, stamp.seconds % 60);
    // Already turned away above; the case is listed so that the switch names every interval.
    case Interval::Invalid:
        break;
    }
}

// DateDiff counts the boundaries crossed: years between 31.12. and 1.1. is 1, hours between 1:59 and 2:00 is 1.
void fnDateDiff(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return invalidArgument(context);
    if (isNull(argv[1]) || isNull(argv[2]))
        return sqlite3_result_null(context);
    const Interval interval = parseInterval(argv[0]);
    if (interval == Interval::Invalid)
        return invalidArgument(context);
    Stamp from;
    Stamp to;
    int firstDay = 1;
    if (!stampArg(context, argv[1], &from) || !stampArg(context, argv[2], &to) ||
        !firstDayArg(context, argc, argv, 3, &firstDay))
        return;

    // Every interval measures from the first date to the second, so the result is negative when
    // the second is earlier.
    qint64 result = 0;
    switch (interval) {
    case Interval::Year:
        result = to.date.year() - from.date.year();
        break;
    case Interval::Quarter:
        // Numbers the quarters through all years before subtracting: November 2025 to February
        // 2026 is (8104 + 0) - (8100 + 3) = 1.
        result =
            (to.date.year() * 4 + (to.date.month() - 1) / 3) - (from.date.year() * 4 + (from.date.month() - 1) / 3);
        break;
    case Interval::Month:
        // Days play no part: 31.1. to 1.2. is 1, and so is 1.1. to 28.2.
        result = (to.date.year() * 12 + to.date.month()) - (from.date.year() * 12 + from.date.month());
        break;
    case Interval::DayOfYear:
    case Interval::Day:
        result = from.date.daysTo(to.date);
        break;
    case Interval::Weekday:
        // Unlike "ww" this counts spans of seven days, not week starts: from a Saturday to the
        // Monday after it is 2 / 7 = 0 here, but 1 for "ww" with weeks starting on Sunday.
        result = from.date.daysTo(to.date) / 7; // whole weeks, toward zero
        break;
    case Interval::Week: {
        // Boundaries of the week's first day (Sunday by default): the first day of each date's week, 7 apart.
        const QDate fromStart = from.date.addDays(-weekdayIndex(from.date, firstDay));
        const QDate toStart = to.date.addDays(-weekdayIndex(to.date, firstDay));
        // Both days are the first of a week, so the distance is a multiple of 7 and the division
        // is exact.
        result = fromStart.daysTo(toStart) / 7;
        break;
    }
    case Interval::Hour:
        // Each end is divided before subtracting, since the full hours passed are counted;
        // dividing the difference would give 0 for 1:59 to 2:00.
        result = floorDiv(absoluteSeconds(to), 3600) - floorDiv(absoluteSeconds(from), 3600);
        break;
    case Interval::Minute:
        result = floorDiv(absoluteSeconds(to), 60) - floorDiv(absoluteSeconds(from), 60);
        break;
    case Interval::Second:
        result = absoluteSeconds(to) - absoluteSeconds(from);
        break;
    case Interval::Invalid:
        break;
    }
    sqlite3_result_int64(context, result);
}

// DateAdd keeps the time of day; adding months or years to the 31st ends on the month's last day.
void fnDateAdd(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return invalidArgument(context);
    if (isNull(argv[1]) || isNull(argv[2]))
        return sqlite3_result_null(context);
    const Interval interval = parseInterval(argv[0]);
    if (interval == Interval::Invalid)
        return invalidArgument(context);
    qint64 count = 0;
    Stamp stamp;
    if (!integerArg(context, argv[1], &count) || !stampArg(context, argv[2], &stamp))
        return;
    // Far beyond 1.1.100 - 31.12.9999 in any unit; keeps the arithmetic below from overflowing.
    if (std::llabs(count) > 4'000'000'000'000LL)
        return invalidArgument(context);

    QDate date = stamp.date;
    switch (interval) {
    case Interval::Year:
        // A narrower limit than the one above, as addYears takes an int. 10,000 years is already
        // more than the whole calendar range, so no possible result is lost.
        if (std::llabs(count) > 10'000)
            return invalidArgument(context);
        date = date.addYears(static_cast<int>(count));
        break;
    case Interval::Quarter:
    case Interval::Month: {
        // Quarters become months before the check, so one limit, 10,000 years in months, serves
        // both.
        const qint64 months = interval == Interval::Quarter ? count * 3 : count;
        if (std::llabs(months) > 120'000)
            return invalidArgument(context);
        date = date.addMonths(static_cast<int>(months));
        break;
    }
    case Interval::DayOfYear:
    case Interval::Day:
    // "w" adds calendar days just as "d" and "y" do; weekends are not skipped.
    case Interval::Weekday:
        date = date.addDays(count);
        break;
    case Interval::Week:
        date = date.addDays(count * 7);
        break;
    case Interval::Hour:
    case Interval::Minute:
    case Interval::Second: {
        const qint64 unit = interval == Interval::Hour ? 3600 : (interval == Interval::Minute ? 60 : 1);
        // Works on the continuous scale so that the time can cross midnight: 23:00 plus 2 hours is
        // 82800 + 7200 = 90000 seconds, the next day at 01:00. The time of day changes here, so
        // this case returns its own result instead of the one at the end.
        const Stamp moved = fromAbsoluteSeconds(absoluteSeconds(stamp) + count * unit);
        return resultDate(context, moved.date, moved.seconds);
    }
    case Interval::Invalid:
        break;
    }
    resultDate(context, date, stamp.seconds);
}

// DateSerial as Basic computes it: month 13 is January of the next year, day 0 the last day of the month before.
void fnDateSerial(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    qint64 year = 0, month = 0, day = 0;
    if (!integerArg(context, argv[0], &year) || !integerArg(context, argv[1], &month) ||
        !integerArg(context, argv[2], &day))
        return;
    // These limits are wide enough for parts that balance each other out, yet keep the casts to
    // int and the sums below from overflowing.
    if (std::llabs(year) > 100'000 || std::llabs(month) > 1'200'000 || std::llabs(day) > 40'000'000)
        return invalidArgument(context);
    // Counts months from year 0, with January as 0, so any month number carries into the year: for
    // 2026 and month 13 it is 24312 + 12 = 24324, year 2027 with rest 0, January. Month 0 gives
    // 24311, year 2025 with rest 11, December.
    const qint64 monthIndex = windowYear(year) * 12LL + (month - 1);
    const QDate first(static_cast<int>(floorDiv(monthIndex, 12)),
                      static_cast<int>(monthIndex - floorDiv(monthIndex, 12) * 12) + 1, 1);
    // The day is added to the first of the month and not checked against its length: 30 February
    // 2026 becomes 2 March. An invalid first day stays invalid through addDays and is refused by
    // resultDate.
    resultDate(context, first.addDays(day - 1), 0);
}

void fnTimeSerial(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    qint64 hour = 0, minute = 0, second = 0;
    if (!integerArg(context, argv[0], &hour) || !integerArg(context, argv[1], &minute) ||
        !integerArg(context, argv[2], &second))
        return;
    if (std::llabs(hour) > 1'000'000 || std::llabs(minute) > 60'000'000 || std::llabs(second) > 3'600'000'000LL)
        return invalidArgument(context);
    // The parts are summed before they are split, so each may exceed its usual range: 90 minutes
    // are 5400 seconds, 01:30.
    const qint64 total = hour * 3600 + minute * 60 + second;
    // Time beyond a day moves the date on: 25 hours are 90000 seconds, day 1 with 3600 left, so
    // 31.12.1899 01:00.
    const qint64 days = floorDiv(total, kSecondsPerDay);
    resultDate(context, conv::zeroDate().addDays(days), total - days * kSecondsPerDay);
}

void fnCDate(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    double serial = 0;
    // A number in range is returned unchanged, with its fraction; only texts are rebuilt from
    // whole seconds.
    if (dateArg(context, argv[0], &serial))
        sqlite3_result_double(context, serial);
}

void fnDateValue(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    Stamp stamp;
    if (stampArg(context, argv[0], &stamp))
        resultDate(context, stamp.date, 0);
}

void fnTimeValue(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    Stamp stamp;
    // Moving the time to the zero date also removes the sign: -1.25 gives 0.25.
    if (stampArg(context, argv[0], &stamp))
        sqlite3_result_double(context, encodeSerial(conv::zeroDate(), stamp.seconds));
}

// ---------------------------------------------------------------------------------------------------------------
// Conversions and numbers
// ---------------------------------------------------------------------------------------------------------------

// Whether a value counts as true; texts may be numbers ("1") or "Wahr"/"Falsch", "True"/"False".
bool truthArg(sqlite3_context *context, sqlite3_value *value, bool *result)
{
    switch (sqlite3_value_type(value)) {
    // Null is false without an error. fnIIf relies on this, while fnCBool turns Null away
    // beforehand.
    case SQLITE_NULL:
        *result = false;
        return true;
    case SQLITE_INTEGER:
        *result = sqlite3_value_int64(value) != 0;
        return true;
    case SQLITE_FLOAT:
        *result = sqlite3_value_double(value) != 0.0;
        return true;
    default:
        break;
    }
    const QString text = textOf(value);
    bool ok = false;
    // Numbers are tried before words, so "0" is false and any other number is true.
    const double number = conv::CDbl(text, &ok);
    if (ok) {
        *result = number != 0.0;
        return true;
    }
    *result = conv::CBool(text, &ok);
    if (!ok)
        typeMismatch(context);
    return ok;
}

void fnCBool(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    bool value = false;
    if (truthArg(context, argv[0], &value))
        resultBool(context, value);
}

// CInt and CLng: half to even; a number outside the range overflows, a text that is no number mismatches.
void integerConversion(sqlite3_context *context, sqlite3_value *value, bool sixteenBit)
{
    if (isNull(value))
        return sqlite3_result_null(context);
    const QVariant variant = variantOf(value);
    bool ok = false;
    const qint64 result = sixteenBit ? conv::CInt(variant, &ok) : conv::CLng(variant, &ok);
    if (ok)
        return sqlite3_result_int64(context, result);
    // The failed conversion does not tell why it failed, so the value is read again as a plain
    // number: CInt of 40000 is a number and therefore overflowed its sixteen bits, while
    // CInt("abc") is a type mismatch.
    bool numeric = false;
    conv::CDbl(variant, &numeric);
    sqlite3_result_error(context, numeric ? kOverflowMessage : kTypeMismatchMessage, -1);
}

void fnCInt(sqlite3_context *context, int, sqlite3_value **argv)
{
    integerConversion(context, argv[0], true);
}

void fnCLng(sqlite3_context *context, int, sqlite3_value **argv)
{
    integerConversion(context, argv[0], false);
}

void fnCDbl(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    double number = 0;
    if (numberArg(context, argv[0], &number))
        sqlite3_result_double(context, number);
}

// Currency keeps four decimals.
void fnCCur(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    double number = 0;
    if (!numberArg(context, argv[0], &number))
        return;
    // Written negated so that NaN is refused as well.
    if (!(std::fabs(number) < 922337203685477.0))
        return sqlite3_result_error(context, kOverflowMessage, -1);
    sqlite3_result_double(context, conv::Round(number, 4));
}

void fnCStr(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    // A text is handed back as it is, without a round trip through UTF-16.
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT)
        return sqlite3_result_value(context, argv[0]);
    resultText(context, conv::CStr(variantOf(argv[0])));
}

// Val reads the leading number of a text with '.' as the decimal point; a number stays what it is.
void fnVal(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    // A number must not go through textOf: 1.5 would become "1,5", and Val, which knows only '.'
    // as the decimal point, would stop at the comma.
    if (isNumber(argv[0]))
        return sqlite3_result_double(context, sqlite3_value_double(argv[0]));
    sqlite3_result_double(context, conv::Val(textOf(argv[0])));
}

// Str: a blank for the sign of a non-negative number, '.' as decimal point, no leading zero (" .5").
void fnStr(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    QString text;
    // Integers are written with all their digits; the branch below keeps only 15 significant ones.
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
        text = QString::number(sqlite3_value_int64(argv[0]));
    } else {
        double number = 0;
        if (!numberArg(context, argv[0], &number))
            return;
        // QString::number writes '.' whatever the locale; toUpper turns the exponent's e into E.
        text = QString::number(number, 'g', 15).toUpper();
        // 0.5 becomes ".5" and then, with the blank for the sign, " .5"; -0.5 becomes "-.5".
        if (text.startsWith(QStringLiteral("0.")))
            text.remove(0, 1);
        else if (text.startsWith(QStringLiteral("-0.")))
            text.remove(1, 1);
    }
    if (!text.startsWith(u'-'))
        text.prepend(u' ');
    resultText(context, text);
}

// The two differ only for negative numbers with a fraction: -2.5 gives -3 with Floor and -2 with
// TowardZero.
enum class Rounding { Floor, TowardZero };

void wholeNumber(sqlite3_context *context, sqlite3_value *value, Rounding rounding)
{
    if (isNull(value))
        return sqlite3_result_null(context);
    // Integers have nothing to cut off and keep all their digits this way, which a double would
    // not hold above 2^53.
    if (sqlite3_value_type(value) == SQLITE_INTEGER)
        return sqlite3_result_int64(context, sqlite3_value_int64(value));
    double number = 0;
    if (numberArg(context, value, &number))
        sqlite3_result_double(context, rounding == Rounding::Floor ? std::floor(number) : std::trunc(number));
}

void fnInt(sqlite3_context *context, int, sqlite3_value **argv)
{
    wholeNumber(context, argv[0], Rounding::Floor);
}

void fnFix(sqlite3_context *context, int, sqlite3_value **argv)
{
    wholeNumber(context, argv[0], Rounding::TowardZero);
}

void fnSgn(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(context);
    double number = 0;
    if (numberArg(context, argv[0], &number))
        sqlite3_result_int(context, number > 0 ? 1 : (number < 0 ? -1 : 0));
}

void fnRound(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    qint64 digits = 0;
    // Without a second argument it rounds to whole numbers.
    if (argc > 1 && !integerArg(context, argv[1], &digits))
        return;
    if (digits < 0 || digits > 15)
        return invalidArgument(context);
    // An integer has no decimals to round, but the number of digits was checked first, so a wrong
    // one is refused for integers too.
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER)
        return sqlite3_result_int64(context, sqlite3_value_int64(argv[0]));
    double number = 0;
    if (numberArg(context, argv[0], &number))
        sqlite3_result_double(context, conv::Round(number, static_cast<int>(digits)));
}

void fnIsNull(sqlite3_context *context, int, sqlite3_value **argv)
{
    resultBool(context, isNull(argv[0]));
}

void fnIsNumeric(sqlite3_context *context, int, sqlite3_value **argv)
{
    // Null is answered with False rather than Null; fnIsDate does the same.
    if (isNull(argv[0]))
        return resultBool(context, false);
    resultBool(context, isNumber(argv[0]) || conv::IsNumeric(variantOf(argv[0])));
}

// Stored dates are numbers, and IsDate does not take a number for a date: only texts can be dates here.
void fnIsDate(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return resultBool(context, false);
    resultBool(context, conv::IsDate(variantOf(argv[0])));
}

// ---------------------------------------------------------------------------------------------------------------
// IIf, Nz and the '&' operator
// ---------------------------------------------------------------------------------------------------------------

void fnIIf(sqlite3_context *context, int, sqlite3_value **argv)
{
    bool condition = false;
    // SQLite has evaluated both branches before this call, so an error in the branch not chosen
    // still fails the statement. A Null condition chooses the third argument.
    if (truthArg(context, argv[0], &condition))
        sqlite3_result_value(context, condition ? argv[1] : argv[2]);
}

// In a query Nz gives "" for Null, not 0.
void fnNz(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (!isNull(argv[0]))
        return sqlite3_result_value(context, argv[0]);
    // The replacement is handed on with its own type and may itself be Null.
    if (argc > 1)
        return sqlite3_result_value(context, argv[1]);
    // SQLITE_STATIC: the literal lives as long as the program, so SQLite need not copy it.
    sqlite3_result_text(context, "", 0, SQLITE_STATIC);
}

// a & b: Null counts as "", unless all operands are Null; numbers in German notation.
void fnConcat(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    std::string result;
    std::string scratch;
    bool anyValue = false;
    for (int i = 0; i < argc; ++i) {
        switch (sqlite3_value_type(argv[i])) {
        case SQLITE_NULL:
            // Goes on with the next operand of the loop and so skips the line that sets anyValue.
            // 1.5 & Null & " EUR" gives "1,5 EUR", while Null & Null stays Null.
            continue;
        case SQLITE_INTEGER:
            result += std::to_string(sqlite3_value_int64(argv[i]));
            break;
        default:
            // Appended at once, since the next float overwrites scratch and with it the text the
            // view points to.
            result += utf8Of(argv[i], scratch);
            break;
        }
        anyValue = true;
    }
    if (!anyValue)
        return sqlite3_result_null(context);
    sqlite3_result_text(context, result.data(), static_cast<int>(result.size()), SQLITE_TRANSIENT);
}

// What the translator puts in place of a statement it refuses: running it fails with the reason, its first
// argument. The others are the statement's parameters, only there to take its values.
void fnRefused(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    std::string scratch;
    const std::string_view message = argc > 0 ? utf8Of(argv[0], scratch) : std::string_view();
    // SQLite copies the message before returning, so it may lie in the local scratch text.
    sqlite3_result_error(context, message.data(), static_cast<int>(message.size()));
}

// ---------------------------------------------------------------------------------------------------------------
// LIKE with Jet's wildcards
// ---------------------------------------------------------------------------------------------------------------

char32_t foldCase(char32_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
    // Maps one character to exactly one, so folding does not change the number of characters and
    // "?" still stands for one: ß stays ß and does not become ss.
    return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT));
}

// The character of UTF-8 text at i, folded, and i moved past it; i must be within the text.
char32_t nextFolded(const uint8_t *bytes, int32_t &i, int32_t length)
{
    // ASCII is handled without the decoder, as it makes up the bulk of usual texts. Malformed
    // bytes become U+FFFD. Pattern and value both pass through here, so they are folded by the
    // same rules.
    UChar32 c = bytes[i];
    if (c < 0x80) {
        ++i;
    } else {
        U8_NEXT(bytes, i, length, c);
        if (c < 0)
            c = 0xFFFD;
    }
    return foldCase(static_cast<char32_t>(c));
}

// Decodes UTF-8 and folds case, into a buffer that is reused between rows.
void decodeFolded(std::string_view text, std::u32string &out)
{
    // clear() keeps the memory, so later rows need a new allocation only when they are longer.
    out.clear();
    const auto *bytes = reinterpret_cast<const uint8_t *>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t i = 0;
    while (i < length)
        out.push_back(nextFolded(bytes, i, length));
}

// Matches texts against a Jet pattern, compiled once into a list of elements and reused while the
// pattern stays the same, as it does over the rows of a table scan. One matcher serves all LIKEs
// of its argument count on a connection, so two different patterns used in turn are recompiled at
// each change. Calls change its members and must not overlap.
class LikeMatcher
{
public:
    explicit LikeMatcher(bool withEscape) : m_withEscape(withEscape) {}

    // SQLite passes the pattern first and the text second: "a LIKE b ESCAPE c" arrives as like(b,
    // a, c).
    void call(sqlite3_context *context, int argc, sqlite3_value **argv)
    {
        if (anyNull(argc, argv))
            return sqlite3_result_null(context);
        char32_t escape = 0;
        if (m_withEscape) {
            // Borrows m_value, which is filled with the text only later. The escape character is
            // folded like the pattern, so the two can be compared.
            decodeFolded(rawText(argv[2]), m_value);
            if (m_value.size() != 1)
                return sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            escape = m_value[0];
        }
        std::string scratch;
        const std::string_view pattern = utf8Of(argv[0], scratch);
        // Compares the raw pattern text, so the usual row costs one string comparison. The escape
        // character counts too, because it changes what the same pattern means.
        if (!m_compiled || escape != m_escape || pattern != m_patternText) {
            // A copy is needed, as the argument's memory is good only for this call.
            m_patternText.assign(pattern);
            m_escape = escape;
            m_compiled = true;
            m_valid = compile();
        }
        // An invalid pattern is remembered too: further rows with it report the error without
        // compiling again.
        if (!m_valid)
            return sqlite3_result_error(context, kInvalidPatternMessage, -1);
        // Reuses scratch, which 'pattern' may point into when the pattern was a number; 'pattern'
        // must not be read from here on.
        const std::string_view text = utf8Of(argv[1], scratch);
        if (refusedByLeadingLiterals(text))
            return sqlite3_result_int(context, 0);
        decodeFolded(text, m_value);
        sqlite3_result_int(context, matches() ? 1 : 0);
    }

private:
    enum class Type { Literal, AnyOne, Digit, Class, AnyRun };
    // One step of the compiled pattern. A class is referred to by index, not by pointer, since
    // m_classes may move its contents while it grows.
    struct Element
    {
        Type type;
        char32_t c = 0;    // Literal
        int charClass = 0; // Class: index into m_classes
    };
    // What stands between brackets, already folded: single characters, and ranges whose two ends
    // belong to them.
    struct CharClass
    {
        bool negated = false;
        std::u32string chars;
        std::vector<std::pair<char32_t, char32_t>> ranges;
    };

    // Returns false for an escape character at the end, a '[' without ']' and a range running
    // backwards. "A*[0-9]#" becomes Literal a, AnyRun, Class 0, Digit.
    bool compile()
    {
        m_elements.clear();
        m_classes.clear();
        std::u32string pattern;
        // Pattern and values are both folded, which is what makes the comparison ignore case.
        decodeFolded(m_patternText, pattern);
        const std::size_t n = pattern.size();
        for (std::size_t i = 0; i < n; ++i) {
            const char32_t c = pattern[i];
            // Tested before the wildcards, so the character after the escape is taken literally
            // whatever it is, and a wildcard can itself serve as the escape.
            if (m_escape != 0 && c == m_escape) {
                if (++i >= n)
                    return false;
                m_elements.push_back({Type::Literal, pattern[i]});
            } else if (c == U'*') {
                // Runs of stars are one star.
                if (m_elements.empty() || m_elements.back().type != Type::AnyRun)
                    m_elements.push_back({Type::AnyRun});
            } else if (c == U'?') {
                m_elements.push_back({Type::AnyOne});
            } else if (c == U'#') {
                m_elements.push_back({Type::Digit});
            } else if (c == U'[') {
                // The first ']' ends the class, so a class cannot contain one; outside a class ']'
                // is an ordinary literal.
                const std::size_t close = pattern.find(U']', i + 1);
                if (close == std::u32string::npos)
                    return false;
                if (!compileClass(std::u32string_view(pattern).substr(i + 1, close - i - 1)))
                    return false;
                // Set to the bracket itself; the loop's own step moves past it.
                i = close;
            } else {
                m_elements.push_back({Type::Literal, c});
            }
        }
        return true;
    }

    // The inside of [...]: a leading ! negates; a-z is a range; '-' first or last is itself. [] matches
    // nothing at all (the empty text), so it adds no element.
    bool compileClass(std::u32string_view body)
    {
        if (body.empty())
            return true;
        CharClass charClass;
        if (body.front() == U'!') {
            charClass.negated = true;
            body.remove_prefix(1);
            if (body.empty()) {
                // [!] : any one character.
                m_elements.push_back({Type::AnyOne});
                return true;
            }
        }
        for (std::size_t i = 0; i < body.size(); ++i) {
            // A range needs a character on both sides of the '-'. In "a-c-e" the range a to c is
            // read first, then '-' and 'e' as single characters.
            if (i + 2 < body.size() && body[i + 1] == U'-') {
                const char32_t low = body[i];
                const char32_t high = body[i + 2];
                // A range running backwards, such as [z-a], makes the whole pattern invalid; one
                // with equal ends is allowed.
                if (compareChars(low, high) > 0)
                    return false;
                charClass.ranges.emplace_back(low, high);
                i += 2;
            } else {
                charClass.chars.push_back(body[i]);
            }
        }
        m_classes.push_back(std::move(charClass));
        m_elements.push_back({Type::Class, 0, static_cast<int>(m_classes.size() - 1)});
        return true;
    }

    // Ranges compare in the German order, as Jet does; ASCII letters and digits among themselves by code.
    int compareChars(char32_t a, char32_t b)
    {
        // Capitals need no mention, since both characters are folded already.
        const auto simple = [](char32_t c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); };
        if (a == b)
            return 0;
        // Two letters or two digits are decided by their codes, which spares the call into ICU for
        // common ranges such as [a-z] and [0-9].
        if (simple(a) && simple(b) && ((a >= 'a') == (b >= 'a')))
            return a < b ? -1 : 1;
        // Opened only when a comparison first needs it, so patterns without such ranges do not pay
        // for loading the German rules; later patterns use the same one.
        if (!m_collator)
            m_collator = std::make_unique<GermanCollator>();
        const QString left = QString::fromUcs4(&a, 1);
        const QString right = QString::fromUcs4(&b, 1);
        const int result = m_collator->compare(left, right);
        if (result != 0)
            return result;
        return a < b ? -1 : 1; // equal in the order but different characters: keep ranges strict
    }

    bool matchesClass(const CharClass &charClass, char32_t c)
    {
        bool found = charClass.chars.find(c) != std::u32string::npos;
        for (std::size_t r = 0; !found && r < charClass.ranges.size(); ++r) {
            const auto &[low, high] = charClass.ranges[r];
            // The ends are tested for equality, what lies between by the German order: with its
            // rules loaded, 'ä' comes after 'a' and before 'c' and so belongs to [a-c], although
            // its code is higher than both.
            found = c == low || c == high || (compareChars(low, c) < 0 && compareChars(c, high) < 0);
        }
        // Turns the answer round for a negated class: a character that was found is then no match.
        return found != charClass.negated;
    }

    bool matchesOne(const Element &element, char32_t c)
    {
        switch (element.type) {
        case Type::Literal:
            return element.c == c;
        case Type::AnyOne:
            return true;
        case Type::Digit:
            // Only the ASCII digits count, not those of other scripts.
            return c >= U'0' && c <= U'9';
        case Type::Class:
            return matchesClass(m_classes[element.charClass], c);
        // matches() handles '*' before it asks here, so a star does not get a character of its
        // own.
        case Type::AnyRun:
            break;
        }
        return false;
    }

    // A search pattern mostly begins with letters ("Zimmer*"), and a table scan offers it every row: a value that does
    // not begin with them is refused after its first characters, without decoding and folding the rest.
    bool refusedByLeadingLiterals(std::string_view text) const
    {
        const auto *bytes = reinterpret_cast<const uint8_t *>(text.data());
        const auto length = static_cast<int32_t>(text.size());
        int32_t i = 0;
        // Valid only up to the first element that is not a literal, since until then each element
        // stands for exactly one character at a fixed place. A result of false is no match yet,
        // only the reason to run matches(); a pattern starting with '*' ends up there at once.
        for (std::size_t e = 0; e < m_elements.size() && m_elements[e].type == Type::Literal; ++e) {
            // A text that ends before the literals do cannot match either.
            if (i >= length || nextFolded(bytes, i, length) != m_elements[e].c)
                return true;
        }
        return false;
    }

    // Every element but '*' takes one character; on a mismatch the last '*' takes one character more.
    bool matches()
    {
        const std::size_t patternSize = m_elements.size();
        const std::size_t valueSize = m_value.size();
        std::size_t p = 0;
        std::size_t v = 0;
        // npos means that no star has been met, so a mismatch is final.
        std::size_t starElement = std::string::npos;
        std::size_t starValue = 0;
        while (v < valueSize) {
            if (p < patternSize && m_elements[p].type == Type::AnyRun) {
                // The star first takes nothing; its place and the place in the value are noted for
                // a later retry.
                starElement = p++;
                starValue = v;
            } else if (p < patternSize && matchesOne(m_elements[p], m_value[v])) {
                ++p;
                ++v;
            } else if (starElement != std::string::npos) {
                // "*ab" against "aab": the star takes nothing, 'a' fits, then 'b' meets the second
                // 'a'. Back to the element after the star, now with one character given to it, and
                // "ab" fits. Only the last star is ever retried, because what stands before it has
                // already matched at its earliest place.
                p = starElement + 1;
                v = ++starValue;
            } else {
                return false;
            }
        }
        // Stars left over match the empty rest, so "Zimmer*" also finds "Zimmer"; any other
        // element left over means the value was too short.
        while (p < patternSize && m_elements[p].type == Type::AnyRun)
            ++p;
        return p == patternSize;
    }

    // True for the registration with three arguments; only then may argv[2] be read.
    const bool m_withEscape;
    // Needed for an empty first pattern: it equals the initial m_patternText, and without this
    // flag it would not be compiled and would be reported as invalid.
    bool m_compiled = false;
    bool m_valid = false;
    std::string m_patternText;
    char32_t m_escape = 0;
    std::vector<Element> m_elements;
    std::vector<CharClass> m_classes;
    // Working buffer of call(): first the escape character, then the folded text that matches()
    // reads.
    std::u32string m_value;
    std::unique_ptr<GermanCollator> m_collator;
};

void likeCall(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    static_cast<LikeMatcher *>(sqlite3_user_data(context))->call(context, argc, argv);
}

// Run by SQLite when the registration ends, by closing the connection or by registering the same
// function again.
void destroyLikeMatcher(void *matcher)
{
    delete static_cast<LikeMatcher *>(matcher);
}

// ---------------------------------------------------------------------------------------------------------------
// Registration
// ---------------------------------------------------------------------------------------------------------------

struct Definition
{
    const char *name;
    // -1 in both fields means any number of arguments; the registering loop then runs once, with
    // -1.
    int minArgs;
    int maxArgs;
    Function function;
    // Tells SQLite that equal arguments give equal results within a statement, so it may compute a
    // call once and allow it in an index. Functions that read the clock must set it to false.
    bool deterministic = true;
};

// The argument counts are also a precondition of the functions: SQLite refuses calls with another
// count, so they read argv up to minArgs without checking argc. Lowering a minimum here needs a
// check in the function.
const Definition kDefinitions[] = {
    {"JET_LEFT", 2, 2, fnLeft},
    {"JET_RIGHT", 2, 2, fnRight},
    {"JET_MID", 2, 3, fnMid},
    {"JET_LEN", 1, 1, fnLen},
    {"JET_UCASE", 1, 1, fnUCase},
    {"JET_LCASE", 1, 1, fnLCase},
    {"JET_INSTR", 2, 4, fnInStr},
    {"JET_TRIM", 1, 1, fnTrim},
    {"JET_LTRIM", 1, 1, fnLTrim},
    {"JET_RTRIM", 1, 1, fnRTrim},
    {"JET_SPACE", 1, 1, fnSpace},
    {"JET_CHR", 1, 1, fnChr},
    {"JET_ASC", 1, 1, fnAsc},
    {"JET_FORMAT", 1, 4, fnFormat},
    {"JET_DATE", 0, 0, fnDate, false},
    {"JET_NOW", 0, 0, fnNow, false},
    {"JET_TIME", 0, 0, fnTime, false},
    {"JET_YEAR", 1, 1, fnYear},
    {"JET_MONTH", 1, 1, fnMonth},
    {"JET_DAY", 1, 1, fnDay},
    {"JET_HOUR", 1, 1, fnHour},
    {"JET_MINUTE", 1, 1, fnMinute},
    {"JET_SECOND", 1, 1, fnSecond},
    {"JET_WEEKDAY", 1, 2, fnWeekday},
    {"JET_DATEPART", 2, 4, fnDatePart},
    {"JET_DATEDIFF", 3, 5, fnDateDiff},
    {"JET_DATEADD", 3, 3, fnDateAdd},
    {"JET_DATESERIAL", 3, 3, fnDateSerial},
    {"JET_TIMESERIAL", 3, 3, fnTimeSerial},
    {"JET_DATEVALUE", 1, 1, fnDateValue},
    {"JET_TIMEVALUE", 1, 1, fnTimeValue},
    {"JET_CDATE", 1, 1, fnCDate},
    {"JET_CVDATE", 1, 1, fnCDate},
    {"JET_CBOOL", 1, 1, fnCBool},
    {"JET_CINT", 1, 1, fnCInt},
    {"JET_CLNG", 1, 1, fnCLng},
    {"JET_CDBL", 1, 1, fnCDbl},
    {"JET_CCUR", 1, 1, fnCCur},
    {"JET_CSTR", 1, 1, fnCStr},
    {"JET_VAL", 1, 1, fnVal},
    {"JET_STR", 1, 1, fnStr},
    {"JET_INT", 1, 1, fnInt},
    {"JET_FIX", 1, 1, fnFix},
    {"JET_SGN", 1, 1, fnSgn},
    {"JET_ROUND", 1, 2, fnRound},
    {"JET_ISNULL", 1, 1, fnIsNull},
    {"JET_ISNUMERIC", 1, 1, fnIsNumeric},
    {"JET_ISDATE", 1, 1, fnIsDate},
    {"JET_IIF", 3, 3, fnIIf},
    {"JET_NZ", 1, 2, fnNz},
    {"JET_CONCAT", -1, -1, fnConcat},
    {"JET_REFUSED", -1, -1, fnRefused},
};

// Registering under the name "like" replaces SQLite's own function, so the plain LIKE operator
// uses Jet's wildcards on this connection. Each argument count gets its own matcher, as only the
// one with three reads an escape character.
bool registerLike(sqlite3 *db, int argumentCount)
{
    auto matcher = std::make_unique<LikeMatcher>(argumentCount == 3);
    // On failure SQLite calls the destructor itself, so the matcher is handed over either way.
    const int rc =
        sqlite3_create_function_v2(db, "like", argumentCount, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                   matcher.release(), likeCall, nullptr, nullptr, destroyLikeMatcher);
    return rc == SQLITE_OK;
}

} // namespace

// Goes on after a failure and registers what it can; false means that at least one registration
// failed, which includes a German collation that could not be opened.
bool registerFunctions(sqlite3 *db)
{
    bool ok = true;
    for (const Definition &definition : kDefinitions) {
        // Innocuous: no side effects, so views and indexes may use them even with PRAGMA trusted_schema=OFF.
        const int flags = SQLITE_UTF8 | SQLITE_INNOCUOUS | (definition.deterministic ? SQLITE_DETERMINISTIC : 0);
        // SQLite tells functions apart by name and argument count, so optional arguments take one
        // registration for each count: JET_INSTR gets three, for 2, 3 and 4.
        for (int count = definition.minArgs; count <= definition.maxArgs; ++count) {
            // The call stands before "&& ok" on purpose: the other way round, the first failure
            // would keep all later functions from being registered. The lines below the loop
            // follow the same order.
            ok = sqlite3_create_function_v2(db, definition.name, count, flags, nullptr, definition.function, nullptr,
                                            nullptr, nullptr) == SQLITE_OK &&
                 ok;
        }
    }
    ok = registerLike(db, 2) && ok;
    ok = registerLike(db, 3) && ok;
    ok = registerGermanCollation(db) && ok;
    return ok;
}

} // namespace jet
