#pragma once
// Rights that now guard what every user of a club could do before they existed: backups and restores of the member
// data and of the accounting, the imports and the exports. An upgrade that brings one of them into a club's
// catalogue grants it to every user who holds any right, so that nobody loses what he could do before; from then
// on the administrators give and take it like any other.

#include <QList>

class clsDbLayer;

namespace NewRights {

// The rights of that kind the club's catalogue (RECHTE) lacks; read before the upgrade writes its required rows.
QList<qint32> missing(clsDbLayer &Quelle);
// Grants each of `rights` to every user who holds any right and lacks it. False when a statement failed.
bool grant(clsDbLayer &Quelle, const QList<qint32> &rights);

} // namespace NewRights
