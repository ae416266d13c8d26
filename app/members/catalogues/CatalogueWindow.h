#pragma once
// The one way into the catalogue window from any screen: opens it modally on the page of that kind and returns when
// the user closed it. Every catalogue is read again afterwards (the window drops the cache), so a caller refills its
// look-up lists from the database.

#include <QtGlobal>

class QWidget;

namespace members::catalogues {

// The pages by their Typ, the window's tab index.
enum CatalogueTyp : qint32 {
    TypEhrungen = 0,
    TypBeitragsarten = 1,
    TypFunktionen = 2,
    TypWohngebiete = 3,
    TypKommunikationen = 4,
    TypMerkmale = 5,
    TypBeitragsschluessel = 6,
    TypAbteilungen = 7,
    TypBankdaten = 8,
    TypPLZ = 9,
    TypAnreden = 10,
    TypTitel = 11,
};

// Shows the wait indicator while the first page loads. Nothing happens without an open club.
void showCatalogueWindow(qint32 typ, QWidget *parent = nullptr);

} // namespace members::catalogues
