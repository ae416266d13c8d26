#include "tavoro/members/clsARBEITSDIENSTItem.h"

#include "platform/BasicConversions.h"

const pattern::TableLayout &clsARBEITSDIENSTItem::tableLayout()
{
    static const pattern::TableLayout layout = [] {
        pattern::TableLayout s;
        s.table = QStringLiteral("ARBEITSDIENST");
        s.collectionClass = QStringLiteral("clsARBEITSDIENST");
        s.itemClass = QStringLiteral("clsARBEITSDIENSTItem");
        s.columns = {CLSARBEITSDIENST_COLUMNS(PATTERN_COLUMN_LAYOUT)};
        s.resolveStandardColumns();
        return s;
    }();
    return layout;
}

clsARBEITSDIENSTItem::clsARBEITSDIENSTItem() : ItemBase(tableLayout()) {}

void clsARBEITSDIENSTItem::validateRules(ValCollection &messages) const
{
    if (conv::isZeroDate(Datum()))
        messages.append({QStringLiteral("Sie müssen ein Datum eingeben."), QStringLiteral("Datum"), vartMussfeld});
    if (STUNDEN() <= 0)
        messages.append({QStringLiteral("Sie müssen eine Stundenanzahl grösser 0 eingeben."), QStringLiteral("Stunden"),
                         vartMussfeld});
}
