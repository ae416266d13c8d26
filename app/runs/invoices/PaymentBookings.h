#pragma once
// Payments received and returned debits booked by hand from the dues screens (the invoice dialog and the results of
// a collection run): both open the manual booking dialog on a prefilled booking of the payer's account with one
// amount field locked, and only a booking the dialog saved counts.

#include <memory>

class QWidget;
class clsADRESSENItem;
class clsRECHNUNGENItem;
class clsRECHNUNGEN_ZAHLUNGENItem;

namespace runs::invoices {

// A payment received on the saved invoice: a credit of the open amount, the debit locked. Only when the dialog
// saved the booking is the payment recorded on it, with the paid flag once nothing is open, as one unit; a
// cancelled dialog, or one closed without a change, records nothing. The new payment, or nullptr. Nothing happens
// without the invoice's payer.
std::shared_ptr<clsRECHNUNGEN_ZAHLUNGENItem> bookPaymentReceived(clsRECHNUNGENItem &invoice, QWidget *parent);

// A returned direct debit on the payer's account: a debit the user enters, the credit locked, dated today with the
// text "Rücklastschrift " and the date. True when the dialog saved it.
bool bookReturnedDebit(const std::shared_ptr<clsADRESSENItem> &payer, QWidget *parent);

} // namespace runs::invoices
