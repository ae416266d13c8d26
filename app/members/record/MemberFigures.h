#pragma once
// Figures of an address that several pages of the member record show the same way.

#include "platform/Amount.h"

#include <optional>
#include <QDateTime>
#include <QString>

class QListWidget;
class clsADRESSEN;
class clsADRESSENItem;

namespace members::record {

// The member account's balance over all departments, cancelled bookings included; none without bookings or
// without a currency.
std::optional<money::Amount> balance(clsADRESSENItem &address);
// The balance as "##0.00" and the currency's code; empty without one.
QString balanceText(clsADRESSENItem &address);
// A date as the short date; the zero date as nothing.
QString shortDate(const QDateTime &date);
// One entry per address, "[00042] Vorname Name", carrying the address's ID, in the collection's order.
void fillAddressList(QListWidget &list, clsADRESSEN *addresses);

} // namespace members::record
