#pragma once
// How an open club gets its frame: the frame is created, filled from the club's member root, made the current
// frame, the start page opens in it and it is shown. The program ends when the last frame has gone and no club is
// being opened in its place.

class clsDatenbank;

namespace shell {

// The registry name of the start page.
inline constexpr const char *StartPageName = "CONTODAY";

void OpenFrame(clsDatenbank &club);
// Makes OpenFrame the clubs' frame opener and the current frame's status bar the wait indicator.
void installFrame();

} // namespace shell
