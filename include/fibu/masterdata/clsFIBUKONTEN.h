#pragma once
// The accounts of one fiscal year's database; the year hands them out in the context of its database.

#include "fibu/masterdata/clsFIBUKONTENItem.h"
#include "pattern/CollectionBase.h"
#include "platform/Amount.h"

#include <optional>

class clsFIBUKONTEN : public pattern::Collection<clsFIBUKONTENItem>
{
public:
    // Whether the year holds an account of that number; false for 0 and below without a query.
    bool KontoVorhanden(qint32 Kontonummer) const;
    // The balance of the account over the posted bookings of the year, or of the batch with that ID when STAPELNR
    // is not 0, by the accounting's one balance rule (AccountBalance.h): ART "" the credit total minus the debit
    // total, "SOLL" the debit total, any other text the credit total.
    money::Amount Kontostand(qint32 KONTONR, const QString &ART = QString(), qint32 STAPELNR = 0) const;

protected:
    QString searchCondition(const QString &SearchFor, QVariantList &values) const override;
};
