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

bool isBankCode(const QString &text)
{
    return bankDigitsOnly(text, 8, 8);
}

bool isAccountNumber(const QString &text)
{
    return bankDigitsOnly(text, 1, 10);
}

QString bankCodeMessage()
{
    return QStringLiteral("Die Bankleitzahl muss aus 8 Ziffern bestehen.");
}

QString accountNumberMessage()
{
    return QStringLiteral("Die Kontonummer muss aus 1 bis 10 Ziffern bestehen.");
}

} // namespace masterdata
