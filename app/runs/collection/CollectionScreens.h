#pragma once
// The collection runs as the frame reaches them: the menu entry "Beitragseinzug" opens the run list.

namespace runs::collection {

// Registers the frame's command; the program calls it once at its start.
void registerScreens();

} // namespace runs::collection
