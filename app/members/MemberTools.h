#pragma once
// The member tools the frame's menus open: the list of members with unprocessed bookings (Beitragswesen) and the
// run that marks settled dues bookings as processed (Extras, Datenbank).

namespace members {

// Registers the tools' menu commands with the frame; the program calls it once at its start.
void registerFrameActions();

} // namespace members
