/*
 * Prepares an address's balance, dates and names for display. balanceText builds on balance, which
 * returns nothing when no figure can be given, so the page shows an empty text and not a zero
 * amount.
 */
#include "members/record/MemberFigures.h"

#include "platform/BasicConversions.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/dues/clsWAEHRUNGENItem.h"
#include "tavoro/members/clsADRESSEN.h"

#include <QListWidget>

namespace members::record {

std::optional<money::Amount> balance(clsADRESSENItem &address)
{
    // A new address is turned away before its bookings are asked for.
    if (address.Status() == pattern::StatusNew)
        return std::nullopt;
    const auto bookings = address.Kontobuchungen();
    if (!bookings || !address.Waehrung())
        return std::nullopt;
    return bookings->Kontostand(-1, true);
}

QString balanceText(clsADRESSENItem &address)
{
    const std::optional<money::Amount> amount = balance(address);
    if (!amount)
        return QString();
    // The currency can be used unchecked here, because balance gives no amount without one.
    return amount->format(QStringLiteral("##0.00")) + QLatin1Char(' ') + address.Waehrung()->Kuerzel();
}

QString shortDate(const QDateTime &date)
{
    return conv::isZeroDate(date) ? QString() : conv::Format(date, QStringLiteral("Short Date"));
}

void fillAddressList(QListWidget &list, clsADRESSEN *addresses)
{
    list.clear();
    if (!addresses)
        return;
    // The collection counts from 1 and missing items are skipped, so a list row need not match its
    // position; the ID under Qt::UserRole identifies the address.
    for (qint32 position = 1; position <= addresses->CountAll(); ++position) {
        const auto address = addresses->Item(position);
        if (!address)
            continue;
        auto *entry = new QListWidgetItem(QStringLiteral("[") +
                                          QStringLiteral("%1").arg(address->MITGL_NR(), 5, 10, QLatin1Char('0')) +
                                          QStringLiteral("] ") + address->FullName());
        entry->setData(Qt::UserRole, address->ID());
        list.addItem(entry);
    }
}

} // namespace members::record
