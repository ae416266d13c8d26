#pragma once
// The member account screens as the member screens reach them: the account library registers its entries at the
// program's start, and the record window and the address list offer "Kontoabfrage" and "Manuelle Buchung" only
// while an entry is registered (the member library does not link the account screens).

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

} // namespace members
