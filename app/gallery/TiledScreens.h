#pragma once
// The frame with several program windows side by side, as "Nebeneinander" tiles them: the start page, the address
// list and the text editor on a letter, each a third of the frame wide; then at the smallest size the frame is made
// for, with every program open, maximised and in each arrangement of the "Fenster" menu.

class QString;
class clsApplication;
class fMDI;

void saveTiledScreens(clsApplication &root, fMDI &frame, const QString &folder);
