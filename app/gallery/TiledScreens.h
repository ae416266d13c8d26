#pragma once
// The frame with several program windows side by side, as "Nebeneinander" tiles them: the start page, the address
// list and the text editor on a letter, each a third of the frame wide.

class QString;
class clsApplication;
class fMDI;

void saveTiledScreens(clsApplication &root, fMDI &frame, const QString &folder);
