#pragma once
// The member account and invoice screens as the member screens reach them: the account and run libraries register
// their entries at the program's start, and the record window, the address list and the account sheet offer
// "Kontoabfrage", "Manuelle Buchung" and "Rechnungen" only while an entry is registered (the member library links
// neither).

#include <functional>
#include <memory>

class QWidget;
class clsADRESSENItem;

namespace members {

using AddressAction = std::function<void(const std::shared_ptr<clsADRESSENItem> &address, QWidget *parent)>;

void setAccountSheetOpener(AddressAction opener);
const AddressAction &accountSheetOpener();
void setManualBookingOpener(AddressAction opener);
const AddressAction &manualBookingOpener();
// The unpaid invoices of the address, read anew, in the invoices list.
void setInvoicesOpener(AddressAction opener);
const AddressAction &invoicesOpener();

} // namespace members
