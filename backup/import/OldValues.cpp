/*
 * Turns single field values of the old tables into checked C++ values. present() decides what
 * counts as empty, and the conversions start from it, directly or through oldNumber(). oldNumber()
 * is the base for the whole numbers and the flags: oldLong() adds the range check, and
 * leadingNumber() and oldFlag() try it before they look at the text themselves. What cannot be
 * converted comes back as an empty optional, so that a caller can tell a missing or unusable value
 * from 0 or false.
 */
#include "OldValues.h"

#include "platform/BasicConversions.h"

#include <QRegularExpression>

#include <cmath>

namespace dasi {

bool present(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return false;
    if (value.typeId() == QMetaType::QString)
        return !value.toString().trimmed().isEmpty();
    // A number, date or flag counts as present even when it is 0 or false; blanks are looked for
    // in strings alone.
    return true;
}

QString oldText(const QVariant &value)
{
    return present(value) ? value.toString().trimmed() : QString();
}

std::optional<double> oldNumber(const QVariant &value)
{
    if (!present(value))
        return std::nullopt;
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int ||
        value.typeId() == QMetaType::LongLong)
        return value.toDouble();
    if (value.typeId() == QMetaType::Bool)
        return std::nullopt;
    const QString text = value.toString().trimmed();
    // Sign, whole part and decimals are captured apart: "-1.234,56" gives "-", "1.234" and "56",
    // from which "1234.56" and then -1234.56 is built.
    static const QRegularExpression german(QStringLiteral("^([+-]?)(\\d{1,3}(?:\\.\\d{3})*|\\d+)(?:,(\\d+))?$"));
    static const QRegularExpression dbase(QStringLiteral("^([+-]?)(\\d+)(?:\\.(\\d+))?$"));
    // German writing first: "." between groups of three digits separates thousands, with or without a decimal
    // comma ("1.234" is 1234). Any other "." is dBASE's decimal point ("12.50", "1.5").
    QRegularExpressionMatch match = german.match(text);
    // "12.50" fails the German pattern, having two digits after the point, and is read here as
    // 12.5; "1.500" has already matched above as 1500.
    if (!match.hasMatch())
        match = dbase.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    QString digits = match.captured(2);
    digits.remove(QLatin1Char('.'));
    if (!match.captured(3).isEmpty())
        digits += QLatin1Char('.') + match.captured(3);
    bool ok = false;
    const double number = digits.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return match.captured(1) == QLatin1String("-") ? -number : number;
}

std::optional<qint32> oldLong(const QVariant &value)
{
    const std::optional<double> number = oldNumber(value);
    // The bounds lie just outside the range because the cast cuts the decimals: 2147483647.9 still
    // gives 2147483647. The check has to come first, since casting a double beyond the range is
    // undefined.
    if (!number || !std::isfinite(*number) || *number <= -2147483649.0 || *number >= 2147483648.0)
        return std::nullopt;
    return qint32(*number);
}

std::optional<qint32> leadingNumber(const QVariant &value)
{
    if (!present(value))
        return std::nullopt;
    // A text that is a number as a whole takes this way, so one too large gives none instead of
    // its first digits.
    if (oldNumber(value))
        return oldLong(value);
    // Nine digits at most, so that toInt() cannot overflow.
    static const QRegularExpression leading(QStringLiteral("^\\s*(\\d{1,9})"));
    const QRegularExpressionMatch match = leading.match(value.toString());
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt();
}

std::optional<QDateTime> oldDate(const QVariant &value)
{
    if (!present(value))
        return std::nullopt;
    QDateTime result;
    if (value.typeId() == QMetaType::QDate) {
        result = conv::dateTime(value.toDate());
    } else if (value.typeId() == QMetaType::QDateTime) {
        result = value.toDateTime();
    } else {
        const QString text = value.toString().trimmed();
        static const QRegularExpression german(
            QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
        static const QRegularExpression compact(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})$"));
        QDate date;
        QTime time(0, 0);
        if (const QRegularExpressionMatch m = german.match(text); m.hasMatch()) {
            date = QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
            if (!m.captured(4).isEmpty())
                time = QTime(m.captured(4).toInt(), m.captured(5).toInt());
        } else if (const QRegularExpressionMatch c = compact.match(text); c.hasMatch()) {
            date = QDate(c.captured(1).toInt(), c.captured(2).toInt(), c.captured(3).toInt());
        }
        // A text that matched neither pattern leaves the date invalid and ends here, as do
        // "31.02.2001" and an hour of 25.
        if (!date.isValid() || !time.isValid())
            return std::nullopt;
        result = conv::dateTime(date, time);
    }
    // Date fields pass this check as well as texts.
    if (!result.isValid() || result.date().year() < 1600 || result.date().year() > 2099)
        return std::nullopt;
    // To the minute, as the older program kept its times.
    const QTime time = result.time();
    return conv::dateTime(result.date(), QTime(time.hour(), time.minute()));
}

std::optional<bool> oldFlag(const QVariant &value)
{
    if (!present(value))
        return std::nullopt;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // The numbers come before the letters: "0" is false, "1" and "-1" are true.
    if (const std::optional<double> number = oldNumber(value))
        return *number != 0;
    const QString text = value.toString().trimmed().toUpper();
    if (text == QLatin1String("T") || text == QLatin1String("J") || text == QLatin1String("Y"))
        return true;
    if (text == QLatin1String("F") || text == QLatin1String("N"))
        return false;
    return std::nullopt;
}

} // namespace dasi
