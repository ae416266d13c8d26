#pragma once
// The address program as the frame reaches it: the module "Tavoro.conADR", and the record window and context menu
// of every address grid (the module's and the start page's).

namespace members::addresses {

// Registers the module's content and the grid's hooks; the program calls it once at its start.
void registerScreens();

} // namespace members::addresses
