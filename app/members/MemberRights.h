#pragma once
// The rights of the member screens, numbers of the catalogue RECHTE; the test itself is the forms'
// (forms::RechtPruefen), which every action runs before it writes.

#include "forms/RechtePruefung.h"

namespace members {

enum MemberRecht : qint16 {
    RechtAdresseNeu = 101,      // create an address
    RechtAdresseAendern = 102,  // change an address and what hangs on it (memberships, dues keys, child rows)
    RechtAdresseLoeschen = 103, // delete an address
    RechtStammdaten = 104,      // maintain the catalogues
    RechtBeitragsschluesselNeu = 106,
    RechtBeitragsschluesselAendern = 107,
    RechtBeitragsschluesselLoeschen = 108,
    RechtBeitragslauf = 116,     // run debit positions and collections, charge work duty
    RechtBSFortschreibung = 119, // edit the dues-key progression
};

// The right test against the open club's application.
bool mayChange(qint16 right);
// Whether the user holds the right, without saying anything (a list that only offers what the user may do).
bool hasRight(qint16 right);

} // namespace members
