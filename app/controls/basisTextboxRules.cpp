/*
 * Holds the input rules of the field as functions on plain values, without touching a widget.
 * While the user types, acceptsKey judges each character by the allowed list or, without one, by
 * the format, and refusedKeyHint explains a refusal. The minus has its own functions, because the
 * number formats refuse it as a character. For finished text, clampInteger, formatAmount and
 * completeDate produce the final form; what they cannot read comes back unchanged or, for dates,
 * as nullopt.
 */
#include "controls/basisTextboxRules.h"

#include "platform/Amount.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"

#include <QRegularExpression>

namespace controls {

namespace {

constexpr int keyBack = 8;
constexpr int keyEnter = 13;

bool isDigit(int key)
{
    return key >= '0' && key <= '9';
}

// The points of "1.234,56" and "7.50" come before the comma; amountAsMeant reads them.
bool isPointOfAnAmount(const KeyFilterInput &input, int key)
{
    return key == '.' && (input.inputFormat == fmtAmount || input.inputFormat == fmtDecimal) &&
           !input.unselected().contains(u',');
}

bool acceptsByFormat(const KeyFilterInput &input, int key)
{
    switch (input.inputFormat) {
    case fmtText:
        return true;
    case fmtInteger:
        return isDigit(key);
    case fmtAmount:
    case fmtDecimal:
        // Only the text that stays counts: with "12,50" fully selected, a new comma is accepted
        // because it replaces the old one.
        return isDigit(key) || (key == ',' && !input.unselected().contains(u',')) || isPointOfAnAmount(input, key);
    case fmtDate:
        return isDigit(key) || key == '.';
    default:
        return false; // format 4 and unknown formats: backspace only, decided before
    }
}

} // namespace

QString KeyFilterInput::unselected() const
{
    // Without a selection the start is not looked at, so it need not be valid. With "12,50", start
    // 2 and length 3, "12" is left.
    if (selectionLength <= 0)
        return text;
    return QString(text).remove(selectionStart, selectionLength);
}

bool acceptsKey(const KeyFilterInput &input, int keyAscii)
{
    // The apostrophe is refused even if the allowed list names it, and a read-only field refuses
    // backspace too.
    if (input.readOnly || keyAscii == '\'')
        return false;
    // A limit of 0 means none. The selection is about to be replaced, so with a limit of 5,
    // "12345" with two characters selected counts as 3 and has room.
    if (input.maxLength > 0 && keyAscii != keyBack && input.text.size() - input.selectionLength >= input.maxLength)
        return false;
    if ((keyAscii == keyEnter || keyAscii == keyBack) && input.inputFormat != fmtChoice)
        return true;
    // An amount's own list of characters names its decimal comma; the points people type as well are read as meant.
    if (!input.allowedChars.isEmpty())
        return keyAscii > 0 && (input.allowedChars.contains(QChar(keyAscii)) ||
                                (input.allowedChars.contains(u',') && isPointOfAnAmount(input, keyAscii)));
    return acceptsByFormat(input, keyAscii);
}

QString refusedKeyHint(const KeyFilterInput &input, int keyAscii)
{
    // Asking acceptsKey itself keeps the hint in step with the filter: a key that is accepted
    // never gets one.
    if (keyAscii < 32 || keyAscii == '\'' || acceptsKey(input, keyAscii) || input.readOnly)
        return QString();
    // Here the length is the reason for the refusal, and a hint about permitted characters would
    // mislead.
    if (input.maxLength > 0 && input.text.size() - input.selectionLength >= input.maxLength)
        return QString();
    if (!input.allowedChars.isEmpty())
        return QStringLiteral("In diesem Feld sind nur diese Zeichen erlaubt: %1").arg(input.allowedChars);
    switch (input.inputFormat) {
    case fmtInteger:
        return QStringLiteral("In diesem Feld sind nur Ziffern erlaubt.");
    case fmtAmount:
    case fmtDecimal:
        return QStringLiteral("In diesem Feld sind nur Ziffern und ein Komma erlaubt.");
    case fmtDate:
        return QStringLiteral("In diesem Feld sind nur Ziffern und Punkte erlaubt.");
    default:
        return QString();
    }
}

bool acceptsMinusKey(const KeyFilterInput &input)
{
    // Only fmtAmount without an allowed list takes a minus; fmtDecimal does not.
    if (input.readOnly || !input.allowedChars.isEmpty() || input.inputFormat != fmtAmount)
        return false;
    return !(input.maxLength > 0 && input.text.size() - input.selectionLength >= input.maxLength);
}

bool minusStartsAmount(const KeyFilterInput &input)
{
    // True for an empty field and also when the whole text is selected, as the minus then replaces
    // it.
    return acceptsMinusKey(input) && input.unselected().isEmpty();
}

std::optional<QString> negatedAmount(const QString &text)
{
    // A text that already has a minus gives nullopt, so a second call does not turn the amount
    // positive again.
    if (text.contains(u'-') || !conv::IsNumeric(text))
        return std::nullopt;
    const double value = conv::CDbl(text);
    // Zero gets its minus as fixed text, so the sign does not depend on how a negated zero is
    // formatted.
    if (value == 0.0)
        return QStringLiteral("-0,00");
    return conv::Format(-value, amountPattern());
}

QString clampInteger(const QString &text, int numericMin, int numericMax)
{
    if (!conv::IsNumeric(text))
        return text;
    QString result = text;
    // Limits of 0 or below count as not set. With 10 and 100, "250" becomes "100", "5" becomes
    // "10" and "50" keeps its spelling. The minimum is applied last and wins if the two contradict
    // each other.
    if (numericMax > 0 && conv::Val(result) > numericMax)
        result = QString::number(numericMax);
    if (numericMin > 0 && conv::Val(result) < numericMin)
        result = QString::number(numericMin);
    return result;
}

QString amountAsMeant(const QString &typed)
{
    // Groups need exactly three digits after each point, a decimal point only one or two, so no
    // text fits both: "1.234,56" becomes "1234,56", "7.50" becomes "7,50", and "1.234" is read as
    // 1234.
    static const QRegularExpression thousands(QStringLiteral("^\\s*([-+]?\\d{1,3}(?:\\.\\d{3})+)(,\\d*)?\\s*$"));
    static const QRegularExpression decimalPoint(QStringLiteral("^\\s*([-+]?\\d*)\\.(\\d{1,2})\\s*$"));
    if (!typed.contains(u'.'))
        return typed;
    if (const QRegularExpressionMatch grouped = thousands.match(typed); grouped.hasMatch())
        return grouped.captured(1).remove(u'.') + grouped.captured(2);
    if (const QRegularExpressionMatch decimal = decimalPoint.match(typed); decimal.hasMatch())
        return decimal.captured(1) + u',' + decimal.captured(2);
    return typed;
}

QString formatAmount(const QString &typed, bool commercialComma)
{
    const QString text = amountAsMeant(typed);
    // A point left is one no German amount holds there ("1.2345"): the text stays as typed, for the save to refuse,
    // rather than be read as the general conversion would read it (12.345).
    if (text.contains(u'.'))
        return typed;
    // This way hands the text to money::Amount, the other one goes through a double. In both,
    // unreadable text is returned rather than cleared.
    if (commercialComma) {
        const std::optional<money::Amount> amount = money::Amount::fromTypedText(text, true);
        return amount ? amount->toText() : text;
    }
    if (!conv::IsNumeric(text))
        return text;
    return conv::Format(conv::CDbl(text), amountPattern());
}

std::optional<QString> completeDate(const QString &text)
{
    // An empty field is a valid answer, unlike nullopt, which reports text that is no date.
    if (text.isEmpty())
        return text;
    const QString datePattern = QStringLiteral("dd/mm/yyyy");
    if (conv::IsDate(text))
        return conv::Format(conv::CDate(text), datePattern);
    QString completed;
    switch (text.size()) {
    // "0305" becomes "03.05." with the current year, "030524" becomes "03.05.24" and "03052024"
    // becomes "03.05.2024".
    case 4:
        completed = text.left(2) + u'.' + text.mid(2, 2) + u'.' + QString::number(platform::today().year());
        break;
    case 6:
        completed = text.left(2) + u'.' + text.mid(2, 2) + u'.' + text.mid(4, 2);
        break;
    case 8:
        completed = text.left(2) + u'.' + text.mid(2, 2) + u'.' + text.mid(4, 4);
        break;
    default:
        return std::nullopt;
    }
    // The cutting goes by length alone, so "abcd" also arrives here, as "ab.cd." and the year;
    // this check decides whether the result is a date.
    if (!conv::IsDate(completed))
        return std::nullopt;
    return conv::Format(conv::CDate(completed), datePattern);
}

} // namespace controls
