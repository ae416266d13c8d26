#include "runs/invoices/PaymentBookings.h"

#include "accounts/sheet/fManuelleBuchung.h"
#include "controls/basisTextbox.h"
#include "forms/GoneRow.h"
#include "platform/Dialogs.h"
#include "tavoro/collection/clsRECHNUNGEN_ZAHLUNGENItem.h"
#include "tavoro/collection/clsRECHNUNGENItem.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/members/clsADRESSENItem.h"

#include <functional>

namespace runs::invoices {

namespace {

enum class PaymentBookingsLocked { Debit, Credit };

// The dialog answers "not cancelled" also when it was closed through its frame without a change; the booking is
// then still new and has no ID, and nothing may be recorded on it. `recordOn` is set up on the dialog before it shows.
bool paymentBookingsSaved(const std::shared_ptr<clsBJOURNALItem> &booking, PaymentBookingsLocked locked,
                          QWidget *parent,
                          const std::function<void(accounts::sheet::fManuelleBuchung &)> &recordOn = {})
{
    accounts::sheet::fManuelleBuchung dialog(parent);
    dialog.setParentObj(booking);
    (locked == PaymentBookingsLocked::Debit ? dialog.SOLLTextbox() : dialog.HABENTextbox())->setReadOnly(true);
    if (recordOn)
        recordOn(dialog);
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
    if (!booking)
        return nullptr;
    // The payment is written in the booking's own unit: an invoice another user deleted meanwhile refuses both.
    std::shared_ptr<clsRECHNUNGEN_ZAHLUNGENItem> payment;
    const bool saved = paymentBookingsSaved(booking, PaymentBookingsLocked::Debit, parent,
                                            [&](accounts::sheet::fManuelleBuchung &dialog) {
                                                dialog.recordOn(invoice, [&] {
                                                    // The booking's save marks every open invoice of a balanced account
                                                    // paid, this one among them.
                                                    invoice.takeStoredState();
                                                    payment = invoice.recordPayment(booking);
                                                });
                                            });
    return saved ? payment : nullptr;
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
