#pragma once
// What the account screens read off a booking the same way: its amounts with the currency, and the donation rules
// of the sheet's commands.

#include "platform/Amount.h"

#include <QString>

class clsADRESSENItem;
class clsBJOURNALItem;

namespace accounts::sheet {

// "12,50 EUR": the amount as "##0.00", a blank and the currency's short name.
QString amountWithCurrency(money::Amount amount, const QString &currency);
// The booking's amount with its currency (EUR without one), empty when the amount is 0.
QString bookingAmountText(const clsBJOURNALItem &booking, money::Amount amount);
// The short name of the member's currency, EUR without one.
QString currencyOf(clsADRESSENItem &member);
// An in-kind donation (kind 2 of donation kind 3 or 6) without a description or without its origin.
bool isIncompleteInKindDonation(const clsBJOURNALItem &booking);
// A credited donation of kind 2 or 4, counted as a donation and without a printed receipt.
bool mayStillBeCancelled(const clsBJOURNALItem &booking);
// A booking of kind 2 whose donation kind is 3 or 6.
bool isInKindDonation(const QString &art, qint32 kind);

} // namespace accounts::sheet
