#pragma once
// The shell and every screen the frame opens by name, registered once for the program and for the screenshot
// gallery, so that a new screen library is added in one place and the gallery shows the program's menus.

namespace program {

void registerScreens();

} // namespace program
