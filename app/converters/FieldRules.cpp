/*
 * Turns the texts of file fields into dates, numbers, account digits and salutations, keeping no
 * state between calls. The date rules build on one another: anyDate does the reading and drops
 * dates up to the zero date, dottedDate narrows it to texts with a dot, and birthDate adds the ISO
 * form. On top of these, birthday and entryDate put a fixed day or today in place of nothing,
 * while the functions with an optional result leave that choice to the caller.
 */
#include "FieldRules.h"

#include "platform/BasicConversions.h"
#include "platform/Clock.h"

namespace converters {

QDateTime dayOf(int year, int month, int day)
{
    return conv::dateTime(QDate(year, month, day));
}

QDateTime todayDate()
{
    return conv::dateTime(platform::today());
}

std::optional<QDateTime> anyDate(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || !conv::IsDate(trimmed))
        return std::nullopt;
    bool ok = false;
    const QDateTime value = conv::CDate(trimmed, &ok);
    if (!ok || conv::toJetDate(value) <= 0)
        return std::nullopt;
    return value;
}

std::optional<QDateTime> dottedDate(const QString &text)
{
    if (!text.contains(QLatin1Char('.')))
        return std::nullopt;
    return anyDate(text);
}

std::optional<QDateTime> birthDate(const QString &text)
{
    if (const std::optional<QDateTime> dotted = dottedDate(text))
        return dotted;
    const QDate iso = QDate::fromString(text.trimmed(), Qt::ISODate);
    // The length test admits just the ten characters of an ISO day, with no time of day after it.
    if (!iso.isValid() || text.trimmed().size() != 10 || conv::toJetDate(conv::dateTime(iso)) <= 0)
        return std::nullopt;
    return conv::dateTime(iso);
}

QDateTime birthday(const QString &text)
{
    return birthDate(text).value_or(dayOf(1950, 1, 1));
}

QDateTime entryDate(const QString &text)
{
    return anyDate(text).value_or(todayDate());
}

double numericValue(const QString &text)
{
    return conv::Val(text);
}

std::optional<qint32> wholeNumber(const QString &text)
{
    bool ok = false;
    const qint32 value = text.trimmed().toInt(&ok);
    return ok ? std::optional<qint32>(value) : std::nullopt;
}

std::optional<double> localNumber(const QString &text)
{
    if (text.trimmed().isEmpty() || !conv::IsNumeric(text))
        return std::nullopt;
    bool ok = false;
    const double value = conv::CDbl(text, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<money::Amount> amount(const QString &text)
{
    return money::Amount::fromText(text);
}

QString accountDigits(const QString &text)
{
    QString digits;
    // Blanks between digits are passed over and the first other character ends the number: "0012
    // 345/6" is read as "0012345" and gives "12345". "000" gives the empty text.
    for (const QChar c : text.trimmed()) {
        if (c == QLatin1Char(' '))
            continue;
        if (!c.isDigit())
            break;
        digits += c;
    }
    while (digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    return digits;
}

QString postalCode(const QString &text)
{
    return text.trimmed();
}

QString letterSalutation(Salutation who, const QString &surname)
{
    switch (who) {
    case Salutation::Woman:
        return QStringLiteral("Sehr geehrte Frau ") + surname;
    case Salutation::Man:
        return QStringLiteral("Sehr geehrter Herr ") + surname;
    case Salutation::Other:
        break;
    }
    return QStringLiteral("Sehr geehrte Damen und Herren");
}

} // namespace converters
