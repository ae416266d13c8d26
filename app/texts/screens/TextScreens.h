#pragma once
// Registers the text programs (letter templates, list templates, serial letters) with the frame, the letter writer
// of the address list and the record window's correspondence tab.

namespace textscreens {

void registerScreens();

} // namespace textscreens
