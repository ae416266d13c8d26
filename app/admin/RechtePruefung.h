#pragma once
// The rights of the users screens; the test itself is the forms' (forms::RechtPruefen), which every screen runs
// before it acts.

#include "forms/RechtePruefung.h"

namespace admin {

// Rights of the users screens, numbers of the catalogue RECHTE.
enum BenutzerRecht : qint16 { RechtBenutzerAnlegen = 50, RechtBenutzerBearbeiten = 51, RechtBenutzerLoeschen = 52 };
// Changing the club settings: the settings dialog saves them, and a collection run takes its club account into them,
// only for a user who holds it.
constexpr qint16 RechtGrundeinstellungen = 53;

using forms::RechtPruefen;

} // namespace admin
