#include "platform/Amount.h"

#include "NumberText.h"
#include "platform/BasicConversions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <QStringList>
#include <utility>

namespace money {
namespace {

using Wide = __int128;

// Appends one digit to a magnitude of cents; false once it no longer fits into a qint64.
bool appendDigit(quint64 *cents, char16_t digit)
{
    constexpr quint64 limit = quint64(std::numeric_limits<qint64>::max());
    const quint64 value = quint64(digit - u'0');
    if (*cents > (limit - value) / 10)
        return false;
    *cents = *cents * 10 + value;
    return true;
}

// The digits before the decimal comma, with or without thousands dots; false for misplaced dots.
bool readWholeEuros(QStringView text, quint64 *cents)
{
    const qsizetype firstDot = text.indexOf(u'.');
    qsizetype groupLength = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'.') {
            // The first group holds one to three digits, every later one exactly three.
            const bool first = i == firstDot;
            if (groupLength == 0 || groupLength > 3 || (!first && groupLength != 3))
                return false;
            groupLength = 0;
        } else if (c >= u'0' && c <= u'9') {
            if (!appendDigit(cents, c.unicode()))
                return false;
            ++groupLength;
        } else {
            return false;
        }
    }
    return firstDot < 0 || groupLength == 3;
}

// The amount times digits × 10^exponent, rounded half away from zero. The product of up to 19 digits of cents and
// 15 digits of factor fits into 128 bits; a result beyond qint64 is out of range as every overflow of the type is.
Amount scaledExactly(qint64 cents, Wide digits, int exponent)
{
    Wide product = Wide(cents) * digits;
    if (exponent >= 0) {
        for (int i = 0; i < exponent; ++i)
            product *= 10;
        return Amount::fromCents(qint64(product));
    }
    // 10^36 exceeds twice every product, so further places only make the result 0.
    if (exponent < -36)
        return Amount();
    Wide divisor = 1;
    for (int i = 0; i < -exponent; ++i)
        divisor *= 10;
    Wide quotient = product / divisor;
    const Wide remainder = product % divisor;
    if (2 * (remainder < 0 ? -remainder : remainder) >= divisor)
        quotient += product < 0 ? -1 : 1;
    return Amount::fromCents(qint64(quotient));
}

// The amount times factor × 10^shift, the factor taken with Basic's 15 significant digits.
Amount scaled(qint64 cents, double factor, int shift)
{
    if (!std::isfinite(factor))
        return Amount();
    if (factor == 0 || cents == 0)
        return Amount();
    std::array<char, 64> buffer{};
    const auto converted = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(factor),
                                         std::chars_format::scientific, 14);
    Wide digits = 0;
    int places = 0; // digits after the first one
    const char *p = buffer.data();
    for (; p < converted.ptr && *p != 'e'; ++p) {
        if (*p == '.')
            continue;
        if (digits != 0 || *p != '0')
            digits = digits * 10 + (*p - '0');
        if (p != buffer.data())
            ++places;
    }
    int exponent = 0;
    std::from_chars(*(p + 1) == '+' ? p + 2 : p + 1, converted.ptr, exponent);
    if (factor < 0)
        digits = -digits;
    return scaledExactly(cents, digits, exponent - places + shift);
}

// German number words, written together below a million: 1 is "eins" standing alone and "ein" in front of "und",
// "hundert" and "tausend" (einundzwanzig, einhundert, eintausend).
QString wordsBelowThousand(int n)
{
    static const char *const ones[] = {
        "",     "eins", "zwei",  "drei",     "vier",     "fünf",     "sechs",    "sieben",   "acht",     "neun",
        "zehn", "elf",  "zwölf", "dreizehn", "vierzehn", "fünfzehn", "sechzehn", "siebzehn", "achtzehn", "neunzehn"};
    static const char *const tens[] = {"",        "",        "zwanzig", "dreißig", "vierzig",
                                       "fünfzig", "sechzig", "siebzig", "achtzig", "neunzig"};
    const auto one = [](int digit) { return digit == 1 ? QStringLiteral("ein") : QString::fromUtf8(ones[digit]); };
    QString result;
    if (n >= 100)
        result = one(n / 100) + QStringLiteral("hundert");
    n %= 100;
    if (n < 20)
        result += QString::fromUtf8(ones[n]);
    else if (n % 10 == 0)
        result += QString::fromUtf8(tens[n / 10]);
    else
        result += one(n % 10) + QStringLiteral("und") + QString::fromUtf8(tens[n / 10]);
    return result;
}

QString wordsBelowMillion(int n)
{
    const int thousands = n / 1000;
    QString result;
    if (thousands == 1)
        result = QStringLiteral("eintausend");
    else if (thousands > 1)
        result = wordsBelowThousand(thousands) + QStringLiteral("tausend");
    return result + wordsBelowThousand(n % 1000);
}

// A count in words; "eins" at its end becomes "ein" in front of a unit ("einhundertein Euro").
QString numberWords(qint64 n, bool beforeUnit)
{
    if (n == 0)
        return QStringLiteral("null");
    static const std::pair<qint64, std::pair<const char *, const char *>> large[] = {
        {1'000'000'000'000, {"eine Billion", "Billionen"}},
        {1'000'000'000, {"eine Milliarde", "Milliarden"}},
        {1'000'000, {"eine Million", "Millionen"}}};
    QStringList parts;
    for (const auto &[size, names] : large) {
        const qint64 count = n / size;
        n %= size;
        if (count == 1)
            parts << QString::fromUtf8(names.first);
        else if (count > 1) {
            QString words = numberWords(count, false);
            if (words.endsWith(QLatin1String("eins"))) // einundzwanzig, but einhunderteine Millionen
                words.replace(words.size() - 1, 1, QLatin1Char('e'));
            parts << words + QLatin1Char(' ') + QString::fromUtf8(names.second);
        }
    }
    if (n > 0)
        parts << wordsBelowMillion(int(n));
    QString result = parts.join(QLatin1Char(' '));
    if (beforeUnit && result.endsWith(QLatin1String("eins")))
        result.chop(1);
    return result;
}

} // namespace

Amount Amount::fromDouble(double value)
{
    return Amount(conv::RoundToCents(value));
}

std::optional<Amount> Amount::fromText(QStringView text)
{
    bool negative = false;
    const QStringView s = conv::detail::unsignedNumberText(text, &negative);

    const qsizetype comma = s.indexOf(u',');
    const QStringView whole = comma < 0 ? s : s.left(comma);
    const QStringView decimals = comma < 0 ? QStringView() : s.mid(comma + 1);
    if (whole.isEmpty() && decimals.isEmpty())
        return std::nullopt;

    quint64 cents = 0;
    if (!readWholeEuros(whole, &cents))
        return std::nullopt;
    for (qsizetype i = 0; i < 2; ++i) {
        const char16_t digit = i < decimals.size() ? decimals[i].unicode() : u'0';
        if (digit < u'0' || digit > u'9' || !appendDigit(&cents, digit))
            return std::nullopt;
    }
    for (qsizetype i = 2; i < decimals.size(); ++i) {
        if (decimals[i] != u'0')
            return std::nullopt;
    }
    if (cents > quint64(maxCents))
        return std::nullopt;
    return Amount(negative ? -qint64(cents) : qint64(cents));
}

std::optional<Amount> Amount::fromTypedText(QStringView text, bool commercialComma)
{
    if (!commercialComma)
        return fromText(text);
    QString typed = text.trimmed().toString();
    QString sign;
    if (typed.startsWith(u'-') || typed.startsWith(u'+')) {
        sign = typed.left(1);
        typed = typed.mid(1);
    }
    QString whole;
    QString decimals;
    const qsizetype comma = typed.indexOf(u',');
    if (comma >= 0) {
        whole = typed.left(comma);
        decimals = typed.mid(comma + 1);
    } else {
        const qsizetype split = std::max<qsizetype>(typed.size() - 2, 0);
        whole = typed.left(split);
        decimals = typed.mid(split).rightJustified(2, u'0');
    }
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    if (decimals.isEmpty())
        decimals = QStringLiteral("00");
    return fromText(QString(sign + whole + u',' + decimals));
}

double Amount::toDouble() const
{
    return double(m_cents) / 100.0;
}

QString Amount::toText() const
{
    return conv::FormatCents(m_cents, QStringLiteral("#,##0.00"));
}

QString Amount::toPlainText() const
{
    return conv::FormatCents(m_cents, QStringLiteral("0.00"));
}

QString Amount::inWords() const
{
    const qint64 magnitude = m_cents < 0 ? -m_cents : m_cents;
    QString result = m_cents < 0 ? QStringLiteral("minus ") : QString();
    result += numberWords(magnitude / 100, true) + QStringLiteral(" Euro");
    if (magnitude % 100 != 0)
        result += QStringLiteral(" und ") + numberWords(magnitude % 100, true) + QStringLiteral(" Cent");
    return result;
}

QString Amount::format(const QString &pattern) const
{
    return conv::FormatCents(m_cents, pattern);
}

QString Amount::bankCents(int width) const
{
    if (m_cents < 0)
        return QString();
    const QString digits = QString::number(m_cents);
    if (width > 0 && digits.size() > width)
        return QString();
    return digits.rightJustified(width, u'0');
}

Amount Amount::times(double factor) const
{
    return scaled(m_cents, factor, 0);
}

Amount Amount::percent(double rate) const
{
    return scaled(m_cents, rate, -2);
}

Amount Amount::instalment(int period, int periods) const
{
    if (periods < 1 || period < 0 || period >= periods)
        return Amount();
    const qint64 magnitude = m_cents < 0 ? -m_cents : m_cents;
    qint64 share = (magnitude * 2 + periods) / (2 * qint64(periods));
    // A few cents in many periods: rounded up, the instalments before the last would exceed the amount.
    if (share * (periods - 1) > magnitude)
        share = magnitude / periods;
    if (m_cents < 0)
        share = -share;
    return period + 1 < periods ? Amount(share) : Amount(m_cents - share * (periods - 1));
}

std::vector<Amount> Amount::split(int periods) const
{
    std::vector<Amount> parts;
    if (periods < 1)
        return parts;
    // Division truncates towards zero, so the remainder has the amount's sign and the first parts take one cent of
    // it each, away from zero.
    const qint64 share = m_cents / periods;
    const qint64 remainder = m_cents % periods;
    const qint64 extra = remainder < 0 ? -remainder : remainder;
    parts.reserve(size_t(periods));
    for (int i = 0; i < periods; ++i)
        parts.push_back(Amount(share + (i < extra ? sign() : 0)));
    return parts;
}

} // namespace money
