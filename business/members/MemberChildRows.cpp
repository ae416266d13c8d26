#include "MemberChildRows.h"

#include "dblayer/clsDbLayer.h"
#include "pattern/CollectionBase.h"
#include "tavoro/core/basAllgemein.h"

namespace members {

QVariant ownerValue(const pattern::ItemBase &item, const QString &property, const QString &routine)
{
    const pattern::CollectionBase *collection = item.ParentCollection();
    const auto *owner = collection ? qobject_cast<const pattern::ItemBase *>(collection->Parent()) : nullptr;
    const int column = owner ? owner->layout().propertyIndex(property) : -1;
    if (column < 0) {
        // Error 91: the object the value is read from is not set.
        basAllgemein::ErrorHandling(91, QStringLiteral("Objektvariable oder With-Blockvariable nicht festgelegt"),
                                    item.layout().itemClass,
                                    routine.isEmpty() ? property + QStringLiteral(" (Get)") : routine);
        return QVariant();
    }
    return owner->get(column);
}

qint32 ownerAdrInr(const pattern::ItemBase &item)
{
    return ownerValue(item, QStringLiteral("ADR_INR")).toInt();
}

bool hasOwner(const pattern::ItemBase &item)
{
    return ownerValue(item, QStringLiteral("ADR_INR")).isValid();
}

void recordDeletion(pattern::HistoryWriter *HisObject, const pattern::HistoryChange &change)
{
    // A row deleted before (the item saved again with its deleted status) is not deleted twice in the history.
    clsDbLayer *layer = basAllgemein::DBLayer();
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
