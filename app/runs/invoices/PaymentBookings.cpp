#include "runs/invoices/PaymentBookings.h"

#include "accounts/sheet/fManuelleBuchung.h"
#include "controls/basisTextbox.h"
#include "forms/GoneRow.h"
#include "platform/Dialogs.h"
#include "tavoro/collection/clsRECHNUNGEN_ZAHLUNGENItem.h"
#include "tavoro/collection/clsRECHNUNGENItem.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/members/clsADRESSENItem.h"

namespace runs::invoices {

namespace {

enum class PaymentBookingsLocked { Debit, Credit };

// The dialog answers "not cancelled" also when it was closed through its frame without a change; the booking is
// then still new and has no ID, and nothing may be recorded on it.
bool paymentBookingsSaved(const std::shared_ptr<clsBJOURNALItem> &booking, PaymentBookingsLocked locked,
                          QWidget *parent)
{
    accounts::sheet::fManuelleBuchung dialog(parent);
    dialog.setParentObj(booking);
    (locked == PaymentBookingsLocked::Debit ? dialog.SOLLTextbox() : dialog.HABENTextbox())->setReadOnly(true);
    platform::ShowModal(dialog);
    return !dialog.Cancel() && booking->ID() > 0 && booking->Status() != pattern::StatusNew &&
           booking->Status() != pattern::StatusDeleted;
}

} // namespace

std::shared_ptr<clsRECHNUNGEN_ZAHLUNGENItem> bookPaymentReceived(clsRECHNUNGENItem &invoice, QWidget *parent)
{
    if (forms::tellWhenGone(invoice, parent) || !invoice.Person())
        return nullptr;
    const std::shared_ptr<clsBJOURNALItem> booking = invoice.newPaymentBooking();
    if (!booking || !paymentBookingsSaved(booking, PaymentBookingsLocked::Debit, parent))
        return nullptr;
    // The booking's save marks every open invoice of a balanced account paid, this one among them.
    invoice.takeStoredState();
    return invoice.recordPayment(booking);
}

bool bookReturnedDebit(const std::shared_ptr<clsADRESSENItem> &payer, QWidget *parent)
{
    if (!payer || forms::tellWhenGone(*payer, parent))
        return false;
    const std::shared_ptr<clsBJOURNALItem> booking = payer->newAccountBooking(QString::fromUtf8("Rücklastschrift"));
    booking->setSOLL(0);
    booking->setHABEN(0);
    return paymentBookingsSaved(booking, PaymentBookingsLocked::Credit, parent);
}

} // namespace runs::invoices
