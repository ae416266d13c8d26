/*
 * Turns amounts and bookings into the texts and yes-or-no answers the account screens share,
 * without keeping any state.
 */
#include "accounts/sheet/AccountTexts.h"

#include "platform/BasicConversions.h"
#include "tavoro/dues/clsBJOURNALItem.h"
#include "tavoro/dues/clsWAEHRUNGENItem.h"
#include "tavoro/members/clsADRESSENItem.h"

namespace accounts::sheet {

namespace {
const QString accountTextsDefaultCurrency = QStringLiteral("EUR");
}

QString amountWithCurrency(money::Amount amount, const QString &currency)
{
    return amount.format(QStringLiteral("##0.00")).trimmed() + QLatin1Char(' ') + currency;
}

QString bookingAmountText(const clsBJOURNALItem &booking, money::Amount amount)
{
    if (amount.isZero())
        return {};
    const auto currency = booking.Waehrung();
    return amountWithCurrency(amount, currency ? currency->Kuerzel() : accountTextsDefaultCurrency);
}

QString currencyOf(clsADRESSENItem &member)
{
    const auto currency = member.Waehrung();
    // An empty short name falls back to EUR just like a missing currency.
    return currency && !currency->Kuerzel().isEmpty() ? currency->Kuerzel() : accountTextsDefaultCurrency;
}

bool isInKindDonation(const QString &art, qint32 kind)
{
    // Both parts must hold: donation kind 3 under ART 4 is not in kind.
    return art == QLatin1String("2") && (kind == 3 || kind == 6);
}

bool isIncompleteInKindDonation(const clsBJOURNALItem &booking)
{
    // Blanks alone do not count as a description, and a SACHSPENDENART of -1 stands for no origin.
    return isInKindDonation(booking.ART(), booking.BS_NR()) &&
           (booking.SPENDENBESCHREIBUNG1().trimmed().isEmpty() || booking.SACHSPENDENART() == -1);
}

bool mayStillBeCancelled(const clsBJOURNALItem &booking)
{
    const bool donationKind = booking.ART() == QLatin1String("2") || booking.ART() == QLatin1String("4");
    // An invalid date and a zero date both mean that no receipt was printed.
    const bool printed = booking.SPENDENDRUCK().isValid() && !conv::isZeroDate(booking.SPENDENDRUCK());
    // A credit of 0,01 is enough, while 0 or a negative one rules cancelling out.
    return donationKind && booking.credit().cents() > 0 && !booking.KZKEINESPENDE() && !printed;
}

} // namespace accounts::sheet
