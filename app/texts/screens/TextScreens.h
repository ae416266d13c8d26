#pragma once
// Registers the text programs (letter templates, list templates, serial letters) with the frame.

namespace textscreens {

void registerScreens();

} // namespace textscreens
