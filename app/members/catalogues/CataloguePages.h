#pragma once
// The catalogue pages of their own (departments, ...) registered with the catalogue window for their Typ.

namespace members::catalogues {

// Registers every page of its own; the program calls it once at its start, before a catalogue window is made.
void registerCataloguePages();

} // namespace members::catalogues
