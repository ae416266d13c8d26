#pragma once
// A short read (a name, a check for a duplicate number) through the module's database layer, for the items that
// look something up outside a collection's load: no rows while no club is open.

#include "dblayer/clsDbLayer.h"
#include "tavoro/core/basAllgemein.h"

#include <QString>
#include <QVariantList>

namespace tavoro {

inline DBRecordsetPtr lookUp(const QString &sql, const QVariantList &values)
{
    clsDbLayer *layer = basAllgemein::DBLayer();
    return layer ? layer->OpenRecordset(sql, values, QString(), QString()) : nullptr;
}

} // namespace tavoro
