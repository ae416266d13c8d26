#include "fibu/masterdata/AmountRounding.h"

#include <cmath>
#include <cstdlib>
#include <QByteArray>

namespace fibu {

namespace {

constexpr int minPlaces = -28;
constexpr int maxPlaces = 28;

constexpr qint64 powerOfTen(int exponent)
{
    qint64 result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

// The magnitude rounded half up at `drop` digits from the right: 1249 with 2 gives 12 (hundreds of it).
qint64 roundedDigits(qint64 magnitude, int drop)
{
    if (drop <= 0)
        return magnitude;
    if (drop > 18)
        return 0;
    const qint64 unit = powerOfTen(drop);
    const qint64 whole = magnitude / unit;
    return magnitude % unit * 2 >= unit ? whole + 1 : whole;
}

} // namespace

double BetragRunden(double Wert, int Stellen)
{
    if (Stellen < minPlaces || Stellen > maxPlaces || !std::isfinite(Wert))
        return Wert;
    if (Wert == 0)
        return 0;
    // The value as the digits Basic shows: a mantissa of up to fifteen digits times a power of ten.
    const QByteArray text = QByteArray::number(std::fabs(Wert), 'e', 14); // "d.dddddddddddddde±xx"
    const qsizetype mark = text.indexOf('e');
    QByteArray digits = text.left(mark);
    digits.remove(1, 1);
    const qint64 mantissa = digits.toLongLong();
    const int exponent = text.mid(mark + 1).toInt() - 14; // Wert = mantissa × 10^exponent
    const int drop = -Stellen - exponent;
    if (drop <= 0)
        return Wert;
    const qint64 kept = roundedDigits(mantissa, drop);
    const double magnitude = QByteArray(QByteArray::number(kept) + 'e' + QByteArray::number(-Stellen)).toDouble();
    return Wert < 0 ? -magnitude : magnitude;
}

money::Amount BetragRunden(money::Amount Wert, int Stellen)
{
    if (Stellen >= 2)
        return Wert;
    const int drop = 2 - Stellen;
    const qint64 kept = roundedDigits(Wert.abs().cents(), drop);
    const qint64 cents = drop > 18 ? 0 : kept * powerOfTen(drop);
    return money::Amount::fromCents(Wert.sign() < 0 ? -cents : cents);
}

} // namespace fibu
