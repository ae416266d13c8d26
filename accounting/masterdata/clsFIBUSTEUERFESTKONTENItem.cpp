/*
 * Guards the fixed tax accounts against deletion while bookings use them, and picks the balance
 * account out of the list.
 */
#include "fibu/masterdata/clsFIBUSTEUERFESTKONTENItem.h"

#include "dblayer/clsDbLayer.h"
#include "fibu/masterdata/clsFIBUSTEUERFESTKONTEN.h"
#include "fibu/posting/AccountBalance.h"
#include "fibu/root/basAllgemein.h"

PATTERN_TABLE_LAYOUT(clsFIBUSTEUERFESTKONTENItem, "STEUERFESTKONTEN", "clsFIBUSTEUERFESTKONTEN",
                     CLSFIBUSTEUERFESTKONTEN_COLUMNS, fibu::accountingTable);

clsFIBUSTEUERFESTKONTENItem::clsFIBUSTEUERFESTKONTENItem() : ItemBase(tableLayout()) {}

// An unanswered query counts as in use, which makes XX_Delete refuse when the bookings can't be
// checked.
bool clsFIBUSTEUERFESTKONTENItem::InUSE() const
{
    return fibu::accountInBookings(context().DBLayer(), KONTO(), QStringLiteral("clsFIBUSTEUERFESTKONTENItem"),
                                   QStringLiteral("InUSE (Get)"))
        .value_or(true);
}

void clsFIBUSTEUERFESTKONTENItem::XX_Delete(pattern::HistoryWriter *HisObject)
{
    if (InUSE()) {
        reportError(
            QStringLiteral("Das Festkonto %1 wird in Buchungen verwendet und kann nicht gelöscht werden.").arg(KONTO()),
            QStringLiteral("XX_Delete"));
        return;
    }
    ItemBase::XX_Delete(HisObject);
}

// Returns the account of the first entry with TYP 1 in list order, or 0 if there is none; callers
// must treat 0 as no account.
qint32 clsFIBUSTEUERFESTKONTEN::Saldokonto()
{
    for (const pattern::ItemPtr &entry : items()) {
        const auto *fixed = static_cast<const clsFIBUSTEUERFESTKONTENItem *>(entry.get());
        if (fixed->TYP() == 1)
            return fixed->KONTO();
    }
    return 0;
}
