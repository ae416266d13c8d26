#pragma once
// The dues and dunning run screens on the sample club, for the screenshot tool.

class QString;
class QWidget;
class clsApplication;

// sollstellung.png, sollstellung-ergebnis.png, sollstellungen.png, mahnlauf.png, mahnlauf-ausgefuehrt.png (an executed
// run, its letters printable), mahnlaeufe.png.
void saveDuesRunScreens(clsApplication &root, QWidget *frame, const QString &folder);
