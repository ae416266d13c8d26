#include "tavoro/members/clsARBEITSDIENSTItem.h"

#include "MemberChildRows.h"

#include "pattern/CollectionBase.h"
#include "platform/BasicConversions.h"

PATTERN_TABLE_LAYOUT(clsARBEITSDIENSTItem, "ARBEITSDIENST", "clsARBEITSDIENST", CLSARBEITSDIENST_COLUMNS,
                     members::belongToAddress);

clsARBEITSDIENSTItem::clsARBEITSDIENSTItem() : ItemBase(tableLayout()) {}

void clsARBEITSDIENSTItem::validateRules(ValCollection &messages) const
{
    if (conv::isZeroDate(Datum()))
        messages.append({QStringLiteral("Sie müssen ein Datum eingeben."), QStringLiteral("Datum"), vartMussfeld});
    if (STUNDEN() <= 0)
        messages.append({QStringLiteral("Sie müssen eine Stundenanzahl grösser 0 eingeben."), QStringLiteral("Stunden"),
                         vartMussfeld});
}

bool clsARBEITSDIENSTItem::beforeWrite(bool inserting)
{
    // A new entry carries its member's key as the membership holds it when the entry is written: an entry made
    // for a member not saved yet was given no key, and the member got one only with its own save.
    if (inserting) {
        const pattern::CollectionBase *rows = ParentCollection();
        const auto *membership = rows ? qobject_cast<const pattern::ItemBase *>(rows->Parent()) : nullptr;
        if (membership && membership->layout().propertyIndex(QStringLiteral("ADR_INR")) >= 0) {
            const qint32 member = membership->valueByName(QStringLiteral("ADR_INR")).toInt();
            if (member > 0)
                setADR_INR(member);
        }
    }
    return true;
}
