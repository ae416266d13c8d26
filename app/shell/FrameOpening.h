#pragma once
// How an open club gets its frame: the frame is created, filled from the club's member root, made the current
// frame, the start page opens in it and it is shown. The program ends when the last frame has gone and no club is
// being opened in its place.

class clsDatenbank;

namespace shell {

// The registry name of the start page.
inline constexpr const char *StartPageName = "CONTODAY";

void OpenFrame(clsDatenbank &club);
// Installs what the program's parts call through seams: OpenFrame as the clubs' frame opener, the current frame's
// status bar as the wait indicator, the end of the program for the error window, the text fields' reader of the
// user's cursor option, and the guard of modal windows (pauseOperationsInModalWindows).
void installShell();

} // namespace shell
