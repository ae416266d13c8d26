#pragma once
// The dunning runs as the frame reaches them: the menu entry "Beitragswesen" / "Mahnlauf".

namespace runs::dunning {

// Registers the frame's command; the program calls it once at its start.
void registerScreens();

} // namespace runs::dunning
