#include "tavoro/members/clsARBEITSDIENSTItem.h"

#include "platform/BasicConversions.h"

PATTERN_TABLE_LAYOUT(clsARBEITSDIENSTItem, "ARBEITSDIENST", "clsARBEITSDIENST", CLSARBEITSDIENST_COLUMNS);

clsARBEITSDIENSTItem::clsARBEITSDIENSTItem() : ItemBase(tableLayout()) {}

void clsARBEITSDIENSTItem::validateRules(ValCollection &messages) const
{
    if (conv::isZeroDate(Datum()))
        messages.append({QStringLiteral("Sie müssen ein Datum eingeben."), QStringLiteral("Datum"), vartMussfeld});
    if (STUNDEN() <= 0)
        messages.append({QStringLiteral("Sie müssen eine Stundenanzahl grösser 0 eingeben."), QStringLiteral("Stunden"),
                         vartMussfeld});
}
