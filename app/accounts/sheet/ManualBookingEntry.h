#pragma once
// A new manual booking on a member's account, as the account sheet and the address list start one.

#include <memory>

class QWidget;
class clsADRESSENItem;

namespace accounts::sheet {

// A donation (kind 2) at once; otherwise "Bitte wählen" between "Normaler Beitrag" (kind 1) and "Beitrag als Spende"
// (kind 4). The new booking is added to the member's freshly read bookings (dues on the payer's account for the
// member) and the manual booking dialog opens on it. False when nothing was saved. With open invoices and the
// invoices list registered, a third entry "Rechnung ausgleichen (n offen)", preselected, opens that list instead.
bool addManualBooking(const std::shared_ptr<clsADRESSENItem> &member, bool donation, QWidget *parent);

} // namespace accounts::sheet
