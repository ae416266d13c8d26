#pragma once
// What the input field lets a typed character do and how it rewrites its text when the user leaves it. Kept free
// of widgets so that the whole table of formats can be checked without a window.

#include <optional>
#include <QString>

namespace controls {

// InputFormat values of the input field.
enum TextboxFormat {
    fmtText = 0,    // any key but the apostrophe
    fmtInteger = 1, // digits; held within NumericMin/NumericMax on leaving
    fmtAmount = 2,  // digits, points and one comma; the minus key negates; "##,###,##0.00" on leaving
    fmtDate = 3,    // digits and the point; completed to a date on leaving
    fmtChoice = 4,  // nothing typed; values come from the look-up, Delete empties
    fmtDecimal = 5, // digits, points and one comma; "##,###,##0.00" on leaving
};

// The state the key filter judges a typed character against.
struct KeyFilterInput
{
    QString text;
    int selectionLength = 0;
    bool readOnly = false;
    int maxLength = 0;
    int inputFormat = fmtText;
    QString allowedChars;
    // Where the selection of selectionLength characters begins.
    int selectionStart = 0;
    // The text a typed character goes into: what stays of the text once the character replaces the selection.
    QString unselected() const;
};

// Whether the typed character (8 backspace, 13 Enter, else its code) goes into the text. The minus key of
// amount fields is decided apart: minusStartsAmount, negatedAmount.
bool acceptsKey(const KeyFilterInput &input, int keyAscii);

// What the user is told when a typed character is refused because the field takes only numbers, dates or its
// allowed characters; empty for every other refusal (read-only, full, the apostrophe, a choice-only field).
QString refusedKeyHint(const KeyFilterInput &input, int keyAscii);

// Whether the minus key reaches the amount rule: the filter lets nothing through before it (read-only, full,
// AllowedChars in place of the format's rule).
bool acceptsMinusKey(const KeyFilterInput &input);
// Whether the minus key of an amount field is typed as the sign of a new amount: the text is empty or wholly
// selected, so that "-500,00" typed over a selection replaces it. Otherwise the key negates the text.
bool minusStartsAmount(const KeyFilterInput &input);
// The minus key of an amount field: the negated text when the text is a number without a minus sign.
std::optional<QString> negatedAmount(const QString &text);

// The pattern amount fields are shown in.
inline QString amountPattern()
{
    return QStringLiteral("##,###,##0.00");
}

// Leaving an integer field: a numeric text held within the limits (0 means no limit).
QString clampInteger(const QString &text, int numericMin, int numericMax);
// An amount as a German user types it: the points of "1.234,56" and "1.234" stand between groups of three digits
// and go; the point of "7.50" or "7.5" (one or two digits after it, no comma) is the decimal comma. Any other text
// stays as typed, for the field's check or the save to refuse.
QString amountAsMeant(const QString &typed);
// Leaving an amount or decimal field: a numeric text (read as amountAsMeant reads it) in the amount pattern, any other
// text unchanged. With the commercial comma a text without a comma holds the cents in its last two digits
// (money::Amount::fromTypedText).
QString formatAmount(const QString &text, bool commercialComma = false);

// Leaving a date field: the text formatted as a date, completed from "ddmm", "ddmmyy" or "ddmmyyyy" when it does
// not read as one; nullopt when it is no date even then. An empty text stays empty.
std::optional<QString> completeDate(const QString &text);

} // namespace controls
