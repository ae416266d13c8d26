#pragma once
// The rules by which the converters turn the texts of a file into values, the same for every layout: dates,
// numbers, account numbers, the birthday, entry and exit of a membership, the payment kind and the salutation.

#include "platform/Amount.h"

#include <optional>
#include <QDateTime>
#include <QString>

namespace converters {

// A day as the tables hold it, and today.
QDateTime dayOf(int year, int month, int day);
QDateTime todayDate();

// A date written with dots (day, month, year), later than the zero date 30.12.1899.
std::optional<QDateTime> dottedDate(const QString &text);
// A date in any form the German settings read, later than the zero date.
std::optional<QDateTime> anyDate(const QString &text);
// A birthday as the files write it: with dots, or as an ISO date ("1958-07-04"), which spreadsheets write.
std::optional<QDateTime> birthDate(const QString &text);
// The birthday: a birth date, else 01.01.1950.
QDateTime birthday(const QString &text);
// The entry date of a membership: a date, else today.
QDateTime entryDate(const QString &text);
// Basic's Val: the leading number of a text, 0 when none.
double numericValue(const QString &text);
// A whole number: the text of digits (blanks around it, a sign), nothing for anything else.
std::optional<qint32> wholeNumber(const QString &text);
// A number in the German format ("12,50"), nothing for anything else.
std::optional<double> localNumber(const QString &text);
// An amount in the German format, nothing for anything else.
std::optional<money::Amount> amount(const QString &text);
// An account number or bank code: the digits it begins with, without leading zeros, when that value is above 0;
// else the empty text.
QString accountDigits(const QString &text);
// A postal code as it stands: its leading zeros are part of it.
QString postalCode(const QString &text);

// The letter salutation of a woman, a man or anyone else, with the surname.
enum class Salutation { Woman, Man, Other };
QString letterSalutation(Salutation who, const QString &surname);

// The payment kinds the dues runs know: direct debit and invoice.
inline QString directDebit()
{
    return QStringLiteral("LS");
}
inline QString invoice()
{
    return QStringLiteral("RE");
}

} // namespace converters
