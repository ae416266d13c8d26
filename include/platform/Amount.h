#pragma once
// An amount of money in whole cents. Every sum, comparison, split into periods and bank-file amount is worked out
// with it, so that control sums match, the periods add up to the yearly amount and a paid invoice is exactly 0,00.
// The tables keep their double columns: an amount is made from a column's double and written back with toDouble.
//
// An amount read from text lies within ±maxCents: fifteen digits of cents, all a double column keeps to the cent
// (Basic's 15 significant digits), so that what was typed is what is stored and read back. Sums and products are
// held in qint64 cents and overflow unchecked, as no club's amounts come near that.

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <compare>
#include <concepts>
#include <optional>
#include <vector>

namespace money {

class Amount
{
public:
    constexpr Amount() = default;

    // 9.999.999.999.999,99: the largest amount a double column gives back to the cent.
    static constexpr qint64 maxCents = 999'999'999'999'999;

    static constexpr Amount fromCents(qint64 cents) { return Amount(cents); }
    // A double as the tables hold it, rounded to the cent as Format shows it with two decimals: Basic's 15
    // significant digits, half a cent away from zero, so that 2.675 (stored as 2.67499999…) is 2,68 and -0.005 is
    // -0,01. NaN, infinity and values from 10^16 euros on give 0.
    static Amount fromDouble(double value);
    // A German amount text: "1.234,56", "1234,56", "-12,5", "12", ",5", blanks around it, a sign, a euro sign
    // before or after it. Thousands dots must stand between groups of three digits, so that "1.5", an English
    // decimal point, is refused rather than read as 15 as CDbl would; more than two decimals are refused unless
    // the surplus ones are zeros. Nothing for empty or malformed text, nor for an amount beyond ±maxCents.
    static std::optional<Amount> fromText(QStringView text);
    // What a user typed into an amount field of the accounting. With the commercial comma, which a user may choose
    // in their options, a text without a comma holds the cents in its last two digits ("7" is 0,07, "1234" is
    // 12,34, "5," is 5,00) and an empty text is 0; without it the text is read as fromText reads it.
    static std::optional<Amount> fromTypedText(QStringView text, bool commercialComma);

    constexpr qint64 cents() const { return m_cents; }
    // The value for a double column: the double nearest to the amount.
    double toDouble() const;
    // "1.234,56" and "-1.234,56", as Format "#,##0.00" writes it.
    QString toText() const;
    // "1234,56", as Format "0.00" writes it.
    QString toPlainText() const;
    // The amount in German words, as a donation receipt states it: "einhunderteinundzwanzig Euro und fünf Cent",
    // "ein Euro", "null Euro"; the cents only when there are any, "minus " before a negative amount.
    QString inWords() const;
    // Any of Format's number patterns or named formats ("#,##0.00 €", "Currency"), from the exact cents.
    QString format(const QString &pattern) const;
    // The whole cents as digits, zero-filled to `width` (0: no filling): the amount fields of bank files, which
    // hold no sign. Empty for a negative amount and for one wider than the field, so that the writer refuses the
    // record instead of writing a wrong amount.
    QString bankCents(int width = 0) const;

    constexpr bool isZero() const { return m_cents == 0; }
    // -1, 0 or 1.
    constexpr int sign() const { return (m_cents > 0) - (m_cents < 0); }
    constexpr Amount abs() const { return Amount(m_cents < 0 ? -m_cents : m_cents); }

    // The amount times a factor (a tax rate as 0.19, a progression as 1.15), rounded to the cent half away from
    // zero. The factor counts with the 15 significant digits Basic sees, so the result is the exact decimal
    // product: 19 % of 0,05 is 0,01 and 1.15 × 0,10 is 0,12, although 1.15 is stored as 1.1499999…. A factor
    // that is NaN or infinite gives 0.
    Amount times(double factor) const;
    // The given percentage of the amount (19 for 19 %), rounded as times() rounds.
    Amount percent(double rate) const;

    // The amount split into `periods` parts that add up to it exactly. The parts differ by at most one cent; the
    // first parts carry the extra cents (100,00 in 3 is 33,34 + 33,33 + 33,33; -100,00 is -33,34 + -33,33 +
    // -33,33), so that a yearly due charged in instalments is collected early rather than late. No parts for
    // fewer than one period.
    std::vector<Amount> split(int periods) const;
    // Instalment `period` (from 0) of the amount charged in `periods` instalments, each worked out on its own (a
    // run charges some periods of a year now and the rest later): the amount divided and rounded to the cent, half
    // away from zero, and the last instalment the remainder, so that all of them add up to the amount exactly
    // (100,00 in 12 is eleven times 8,33 and 8,37). 0 for a period outside 0 to periods - 1.
    Amount instalment(int period, int periods) const;

    constexpr Amount operator-() const { return Amount(-m_cents); }
    constexpr Amount &operator+=(Amount other)
    {
        m_cents += other.m_cents;
        return *this;
    }
    constexpr Amount &operator-=(Amount other)
    {
        m_cents -= other.m_cents;
        return *this;
    }
    // A count of whole items; a fraction is a factor and goes through times(), which rounds.
    template <std::integral Count> constexpr Amount &operator*=(Count count)
    {
        m_cents *= qint64(count);
        return *this;
    }

    friend constexpr Amount operator+(Amount a, Amount b) { return a += b; }
    friend constexpr Amount operator-(Amount a, Amount b) { return a -= b; }
    template <std::integral Count> friend constexpr Amount operator*(Amount a, Count count) { return a *= count; }
    template <std::integral Count> friend constexpr Amount operator*(Count count, Amount a) { return a *= count; }
    friend constexpr bool operator==(Amount a, Amount b) = default;
    friend constexpr std::strong_ordering operator<=>(Amount a, Amount b) = default;

private:
    explicit constexpr Amount(qint64 cents) : m_cents(cents) {}

    qint64 m_cents = 0;
};

} // namespace money
