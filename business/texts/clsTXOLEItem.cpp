/*
 * Maps the TXOLE rows, which belong to an address, and searches them by title, file name or note.
 */
#include "tavoro/texts/clsTXOLEItem.h"

#include "members/MemberChildRows.h"

#include "tavoro/texts/clsTXOLE.h"

PATTERN_TABLE_LAYOUT(clsTXOLEItem, "TXOLE", "clsTXOLE", CLSTXOLE_COLUMNS, [](pattern::TableLayout &s) {
    members::belongToAddress(s);
    s.setOldValuesAfterInsert = true;
});

clsTXOLEItem::clsTXOLEItem() : ItemBase(tableLayout()) {}

QString clsTXOLE::searchCondition(const QString &SearchFor, QVariantList &values) const
{
    // Three placeholders below, so the text is bound three times.
    values << SearchFor << SearchFor << SearchFor;
    return QStringLiteral("(TITEL LIKE ? OR DATEINAME LIKE ? OR NOTIZ LIKE ?)");
}
