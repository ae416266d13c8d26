#pragma once
// The tour of the program's screens on a sample club: the screenshot tool shows it, and the screens' test runs it
// to look at every window it opens.

class QString;

namespace gallery {

// Makes the sample club, shows each screen of the tour in turn and saves it as a PNG into the folder (login.png,
// frame.png, einstellungen.png, the member record's mitgliederstamm_*.png, ...). False when the club could not be
// made.
bool saveScreens(const QString &folder);

// Opens the sample club in its frame and runs until the frame is closed: for looking at the screens by hand.
int showScreens();

} // namespace gallery
