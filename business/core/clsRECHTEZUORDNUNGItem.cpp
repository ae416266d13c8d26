#include "tavoro/core/clsRECHTEZUORDNUNGItem.h"

#include "dblayer/clsDbLayer.h"
#include "pattern/CollectionBase.h"
#include "tavoro/core/basAllgemein.h"

namespace {
// One text column of the catalogue row of a right; "" when there is no such right.
QString catalogueText(const QString &column, qint32 nr, const QString &objekt, const QString &routine)
{
    clsDbLayer *layer = basAllgemein::DBLayer();
    if (!layer)
        return QString();
    const DBRecordsetPtr rows =
        layer->OpenRecordset(QStringLiteral("Select %1 from RECHTE where NR=?").arg(column), {nr}, objekt, routine);
    return rows && rows->RecordCount() > 0 ? rows->Value(0).toString() : QString();
}
} // namespace

// A right is given to a user or to a group; the other key is 0.
PATTERN_TABLE_LAYOUT(clsRECHTEZUORDNUNGItem, "RECHTEZUORDNUNG", "clsRECHTEZUORDNUNG", CLSRECHTEZUORDNUNG_COLUMNS,
                     [](pattern::TableLayout &s) {
                         s.belongsTo("ID_USER", QStringLiteral("USER"), QStringLiteral("ID"),
                                     QStringLiteral("Der Benutzer, zu dem dieses Recht gehört"));
                         s.belongsTo("ID_USERGRUPPE", QStringLiteral("USERGRUPPEN"), QStringLiteral("ID"),
                                     QStringLiteral("Die Benutzergruppe, zu der dieses Recht gehört"));
                     });

clsRECHTEZUORDNUNGItem::clsRECHTEZUORDNUNGItem() : ItemBase(tableLayout()) {}

QString clsRECHTEZUORDNUNGItem::RechtText() const
{
    return catalogueText(QStringLiteral("Caption"), NR_RECHT(), tableLayout().itemClass,
                         QStringLiteral("RechtText (Get)"));
}

QString clsRECHTEZUORDNUNGItem::RechtBereich() const
{
    return catalogueText(QStringLiteral("Bereich"), NR_RECHT(), tableLayout().itemClass,
                         QStringLiteral("RechtBereich (Get)"));
}

void clsRECHTEZUORDNUNGItem::XX_Insert(pattern::HistoryWriter *HisObject)
{
    const pattern::CollectionBase *collection = ParentCollection();
    const auto *owner = qobject_cast<const pattern::ItemBase *>(collection ? collection->Parent() : nullptr);
    // A right of nobody would be a row that no rights test ever finds.
    if (!owner || owner->ID() < 1) {
        reportError(QStringLiteral("Das Recht kann keinem gespeicherten Benutzer zugeordnet werden."),
                    QStringLiteral("XX_Insert"));
        return;
    }
    const QVariant ownValue = get(Col_ID_USER);
    store(Col_ID_USER, owner->ID());
    ItemBase::XX_Insert(HisObject);
    store(Col_ID_USER, ownValue);
}
