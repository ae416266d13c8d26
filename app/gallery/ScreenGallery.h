#pragma once
// The tour of the program's screens on a sample club: the screenshot tool shows it, and the screens' test runs it
// to look at every window it opens.

class QString;
class QTemporaryDir;
class fMDI;

namespace gallery {

// Makes the sample club, shows each screen of the tour in turn and saves it as a PNG into the folder (login.png,
// frame.png, einstellungen.png, the member record's mitgliederstamm_*.png, ...). False when the club could not be
// made.
bool saveScreens(const QString &folder);

// Makes the sample club in a program folder inside the place and opens it in its frame, as the tour does; nullptr
// when it could not be made. The caller deletes the frame.
fMDI *openSampleFrame(const QTemporaryDir &place);

// Opens the sample club in its frame and runs until the frame is closed: for looking at the screens by hand.
int showScreens();

} // namespace gallery
