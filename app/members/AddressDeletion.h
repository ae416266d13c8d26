#pragma once
// Deleting an address from a list, as the member record window and the address list both offer it: right 103, the
// question, the refusal for a payer of other members, then the address with its rows in one transaction.

#include <memory>

class clsADRESSEN;
class clsADRESSENItem;

namespace members {

// True when the address was deleted and has left the list (the rest renumbered). A refused right, a "No", a payer
// or a failed write change nothing; a failed write shows its errors and the address stays as it was.
bool deleteAddress(clsADRESSEN &list, const std::shared_ptr<clsADRESSENItem> &address);

} // namespace members
