#pragma once
// The selection and free-list screens the frame reaches by name.

namespace selectionscreens {

// Registers the program windows "Selektionen" and "Freie Listen"; the program calls it once at its start.
void registerScreens();

} // namespace selectionscreens
