#pragma once
// The manual debits and transfers as the frame reaches them: the menu entries "Lastschriften" and "Überweisungen".

namespace runs::manual {

// Registers the two menu entries; the program calls it once at its start.
void registerScreens();

} // namespace runs::manual
