/*
 * Maps the history entries of a document, each tied to its TXDOKUMENTE row by ID_DOKUMENT, and
 * lets them be searched by reason or user.
 */
#include "tavoro/texts/clsTXHISTORIEItem.h"

#include "tavoro/texts/clsTXHISTORIE.h"

PATTERN_TABLE_LAYOUT(clsTXHISTORIEItem, "TXHISTORIE", "clsTXHISTORIE", CLSTXHISTORIE_COLUMNS,
                     [](pattern::TableLayout &s) {
                         s.belongsTo("ID_DOKUMENT", QStringLiteral("TXDOKUMENTE"), QStringLiteral("ID"),
                                     QStringLiteral("Das Dokument, zu dem dieser Verlaufseintrag gehört"));
                         s.setOldValuesAfterInsert = true;
                     });

clsTXHISTORIEItem::clsTXHISTORIEItem() : ItemBase(tableLayout()) {}

QString clsTXHISTORIE::searchCondition(const QString &SearchFor, QVariantList &values) const
{
    // One value for each placeholder below; another column in the condition needs another value
    // here.
    values << SearchFor << SearchFor;
    return QStringLiteral("(GRUND LIKE ? OR BENUTZER LIKE ?)");
}
