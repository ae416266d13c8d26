/*
 * Ties four catalogue kinds to factories, so that the catalogue window can build each page for the
 * parent widget it passes in.
 */
#include "members/catalogues/CataloguePages.h"

#include "members/catalogues/bapiSTAMM_ABT.h"
#include "members/catalogues/bapiSTAMM_BS.h"
#include "members/catalogues/bapiSTAMMBANK.h"
#include "members/catalogues/bapiSTAMMPLZ.h"
#include "members/catalogues/CatalogueWindow.h"
#include "members/catalogues/fStammdaten.h"

namespace members::catalogues {

void registerCataloguePages()
{
    // Each factory makes a new page on every call and passes the parent on to it.
    registerCataloguePage(TypBeitragsschluessel, [](QWidget *parent) { return new bapiSTAMM_BS(parent); });
    registerCataloguePage(TypAbteilungen, [](QWidget *parent) { return new bapiSTAMM_ABT(parent); });
    registerCataloguePage(TypBankdaten, [](QWidget *parent) { return new bapiSTAMMBANK(parent); });
    registerCataloguePage(TypPLZ, [](QWidget *parent) { return new bapiSTAMMPLZ(parent); });
}

} // namespace members::catalogues
