#pragma once
// The text screens on the sample club: a standard folder with a member's own sub-folder, two letter templates and a
// serial letter to three members, for the screenshot tool.

class QString;
class QWidget;
class clsDatenbank;

// textfelder.png, textvorlagen.png, textlistenvorlagen.png, textvorlagenwahl.png, textordner.png,
// textkorrespondenz.png and textserie.png.
void saveTextScreens(clsDatenbank &club, QWidget *frame, const QString &folder);
