#pragma once
// The catalogue pages of their own and their dialogs on the sample club, for the screenshot tool.

class QString;
class QWidget;
class clsApplication;

// beitragsschluessel.png and beitragsschluessel-dialog.png (the dues keys and a key of the household kind),
// fortschreibung.png (the progression rules), plz.png, bankdaten.png, vorbelegungen.png and vorbelegung-dialog.png.
void saveCatalogueScreens(clsApplication &root, QWidget *frame, const QString &folder);
