/*
 * Helpers for child rows that take their address key from the record owning their collection, and
 * for their history and catalogue names. The owner is read by property name through
 * pattern::OwnedRow; deletions and name lookups go through the module's shared database layer and
 * do nothing without one.
 */
#include "MemberChildRows.h"

#include "dblayer/clsDbLayer.h"
#include "pattern/CollectionBase.h"
#include "pattern/OwnedRow.h"
#include "tavoro/core/basAllgemein.h"

namespace members {

QVariant ownerValue(const pattern::ItemBase &item, const QString &property, const QString &routine)
{
    return pattern::OwnedRow::ownerValue(item, property, routine);
}

qint32 ownerAdrInr(const pattern::ItemBase &item)
{
    // An invalid value, as for a row without an owner, turns into 0 here.
    return ownerValue(item, QStringLiteral("ADR_INR")).toInt();
}

bool hasOwner(const pattern::ItemBase &item)
{
    // Tests that the property could be read, not its value: an owner whose key is still 0 counts.
    return ownerValue(item, QStringLiteral("ADR_INR")).isValid();
}

void belongToAddress(pattern::TableLayout &layout)
{
    layout.belongsTo("ADR_INR", QStringLiteral("ADRESSEN"), QStringLiteral("ADR_INR"),
                     QStringLiteral("Die Adresse, zu der diese Angaben gehören"));
}

void recordDeletion(pattern::HistoryWriter *HisObject, const pattern::HistoryChange &change)
{
    // A row deleted before (the item saved again with its deleted status) is not deleted twice in the history.
    clsDbLayer *layer = basAllgemein::DBLayer();
    // The count is that of the layer's latest statement, so call this directly after the delete,
    // before another statement replaces it.
    if (!layer || layer->RecordsAffected() == 0)
        return;
    pattern::HistoryWriter *writer = HisObject ? HisObject : basAllgemein::HisObject();
    if (writer)
        writer->AddChange(change);
}

QString catalogueName(const QString &art, qint32 nr)
{
    clsDbLayer *layer = basAllgemein::DBLayer();
    if (!layer)
        return QString();
    const DBRecordsetPtr rows = layer->OpenRecordset(QStringLiteral("Select Name from STAMM2 where ART=? AND NR=?"),
                                                     {art, nr}, QString(), QString());
    return rows && rows->RecordCount() > 0 ? rows->Value(0).toString() : QString();
}

} // namespace members
