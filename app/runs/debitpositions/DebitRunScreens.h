#pragma once
// The debit-position runs as the frame reaches them: the menu entry "Beitragswesen" / "Sollstellung".

namespace runs::debitpositions {

// Registers the frame's command; the program calls it once at its start.
void registerScreens();

} // namespace runs::debitpositions
