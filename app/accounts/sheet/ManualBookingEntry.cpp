#include "accounts/sheet/ManualBookingEntry.h"

#include "accounts/sheet/fManuelleBuchung.h"
#include "controls/fAuswahl.h"
#include "forms/GoneRow.h"
#include "members/AccountHooks.h"
#include "members/MemberRights.h"
#include "platform/Dialogs.h"
#include "tavoro/collection/clsRECHNUNGEN.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/members/clsADRESSENItem.h"

#include <QListWidget>

namespace accounts::sheet {

bool addManualBooking(const std::shared_ptr<clsADRESSENItem> &member, bool donation, QWidget *parent)
{
    if (!member || member->KZEHEMALIG() || forms::tellWhenGone(*member, parent) ||
        !members::mayChange(members::RechtAdresseAendern))
        return false;
    QString art = QStringLiteral("2");
    if (!donation) {
        fAuswahl choice(parent);
        choice.setWindowTitle(QStringLiteral("Bitte wählen"));
        choice.lstWerte()->addItems({QStringLiteral("Normaler Beitrag"), QStringLiteral("Beitrag als Spende")});
        choice.lstWerte()->setCurrentRow(0);
        // Open invoices are settled on the invoice, where the payment is recorded with its booking.
        const qint32 openInvoices = members::invoicesOpener() ? member->RechnungenOffen()->CountAll() : 0;
        if (openInvoices > 0) {
            choice.lstWerte()->addItem(QStringLiteral("Rechnung ausgleichen (%1 offen)").arg(openInvoices));
            choice.lstWerte()->setCurrentRow(2);
        }
        platform::ShowModal(choice);
        if (choice.Cancel)
            return false;
        if (choice.lstWerte()->currentRow() == 2) {
            members::invoicesOpener()(member, parent);
            return true;
        }
        art = choice.lstWerte()->currentRow() == 1 ? QStringLiteral("4") : QStringLiteral("1");
    }
    const std::shared_ptr<clsBJOURNAL> journal = donation ? member->Kontospenden() : member->Kontobuchungen();
    const auto booking = journal->Add(pattern::StatusNew);
    booking->setART(art);
    booking->setWKZ(QString::number(member->WKZ()));
    // Dues are booked on the payer's account for the member: the payer as stored when the booking is saved, which
    // another user may have changed since this member was read.
    if (!donation && member->ZAHL_ADINR() != member->ADR_INR())
        booking->bookForPayerOf(*member);
    fManuelleBuchung dialog(parent);
    dialog.setParentObj(booking);
    platform::ShowModal(dialog);
    return !dialog.Cancel();
}

} // namespace accounts::sheet
