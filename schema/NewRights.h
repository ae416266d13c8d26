#pragma once
// Rights that now guard what every user of a club could do before they existed or before they were tested: backups
// and restores of the member data and of the accounting, the imports and the exports, the club settings. An upgrade
// that brings one of them into a club's catalogue grants it to every user who holds any right, so that nobody loses
// what he could do before; one that begins to test a right the club already had grants it to the administrators of
// users. From then on the administrators give and take it like any other.

#include <QList>

class clsDbLayer;

namespace NewRights {

// The rights of that kind the club's catalogue (RECHTE) lacks; read before the upgrade writes its required rows.
QList<qint32> missing(clsDbLayer &Quelle);
// Grants each of `rights` to every user who holds any right and lacks it. False when a statement failed.
bool grant(clsDbLayer &Quelle, const QList<qint32> &rights);

// Rights of the catalogue that a later version began to test where every user could act before: the settings
// window's save tests right 53 "Grundeinstellungen ändern" since dictionary version 24. The upgrade from an older
// version grants them once to the users who administer users (right 51), who could give them to themselves anyway;
// every other user gets them from an administrator.
QList<qint32> testedSince(qint64 databaseVersion);
// Grants each of `rights` to every user who holds right 51 and lacks it. False when a statement failed.
bool grantToAdministrators(clsDbLayer &Quelle, const QList<qint32> &rights);

} // namespace NewRights
