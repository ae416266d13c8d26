/*
 * Decides whether bank codes and account numbers are well formed and words the reason when they
 * are not. The yes-or-no checks hold the rules; the functions that word a problem ask them first
 * and then find out which part failed. validateTypedBankData applies both to typed input. Only the
 * form is checked, not whether the bank or account exists.
 */
#include "tavoro/masterdata/BankAccountRules.h"

namespace masterdata {

namespace {

bool bankDigitsOnly(const QString &text, qsizetype minimum, qsizetype maximum)
{
    if (text.size() < minimum || text.size() > maximum)
        return false;
    for (const QChar c : text) {
        // Only the ten ASCII digits: a file field takes no other digit forms.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

// The digit check must stand first: it ensures eight characters, so front() has one to read.
bool isBankCode(const QString &text)
{
    return bankDigitsOnly(text, 8, 8) && text.front() != QLatin1Char('0') && text.front() != QLatin1Char('9');
}

// Leading zeros are allowed, zeros alone are not: "0012" passes as 12, "0000" fails. Ten digits
// always fit the conversion.
bool isAccountNumber(const QString &text)
{
    return bankDigitsOnly(text, 1, 10) && text.toLongLong() > 0;
}

QString bankCodeMessage()
{
    return QStringLiteral("Die Bankleitzahl muss aus 8 Ziffern bestehen und darf nicht mit 0 oder 9 beginnen.");
}

QString accountNumberMessage()
{
    return QStringLiteral("Die Kontonummer muss aus 1 bis 10 Ziffern bestehen und darf nicht 0 sein.");
}

// Empty for a valid code. Eight digits that still fail can only have a wrong first digit, which
// the last message names.
QString bankCodeProblem(const QString &text)
{
    if (isBankCode(text))
        return QString();
    if (!bankDigitsOnly(text, 8, 8))
        return QStringLiteral("Die Bankleitzahl „%1“ hat nicht genau 8 Ziffern.").arg(text);
    return QStringLiteral("Die Bankleitzahl „%1“ beginnt mit %2; keine Bankleitzahl beginnt mit 0 oder 9.")
        .arg(text, text.left(1));
}

QString accountNumberProblem(const QString &text)
{
    if (isAccountNumber(text))
        return QString();
    if (!bankDigitsOnly(text, 1, 10))
        return QStringLiteral("Die Kontonummer „%1“ hat nicht 1 bis 10 Ziffern.").arg(text);
    return QStringLiteral("Die Kontonummer „%1“ ist 0.").arg(text);
}

// A field that is empty or was not typed gives no message. The two are checked independently, so
// one call can append two messages.
void validateTypedBankData(const TypedBankValue &bankCode, const TypedBankValue &account, ValCollection &messages)
{
    if (bankCode.typed && !bankCode.value.isEmpty() && !isBankCode(bankCode.value))
        messages.append({bankCodeProblem(bankCode.value), bankCode.field, vartFalscheingabe});
    if (account.typed && !account.value.isEmpty() && !isAccountNumber(account.value))
        messages.append({accountNumberProblem(account.value), account.field, vartFalscheingabe});
}

} // namespace masterdata
