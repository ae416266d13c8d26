#pragma once
// The address last shown in the member record window or made current in an address grid, for the printouts that
// name it in their page header. Held weakly: the list that holds the address decides how long it lives.

#include <memory>

class clsADRESSENItem;

namespace members {

std::shared_ptr<clsADRESSENItem> AktuelleAdresse();
void setAktuelleAdresse(const std::shared_ptr<clsADRESSENItem> &address);

} // namespace members
