#include "tavoro/members/clsFUNKTIONENItem.h"

#include "MemberChildRows.h"

PATTERN_TABLE_LAYOUT(clsFUNKTIONENItem, "FUNKTIONEN", "clsFUNKTIONEN", CLSFUNKTIONEN_COLUMNS,
                     [](pattern::TableLayout &s) {
                         members::belongToAddress(s);
                         s.timedOpen = true;
                         s.history = pattern::HistoryRule::OnInsertAndUpdate;
                         // The deleted row's history names the function; written by XX_Delete.
                         s.historyOfDeletes = false;
                         // The owner's key is read through the getter, but the saved copy holds the key as stored, so
                         // that an update writes ADR_INR only when the row was moved to another member.
                         s.ownGetters = false;
                     });

namespace {
const tavoro::MemberCatalogueRow::Catalogue functionCatalogue{
    "FU", "NR_FU", "Funktion", "Sie müssen eine Funktion aus der Liste auswählen.", false};
} // namespace

clsFUNKTIONENItem::clsFUNKTIONENItem() : MemberCatalogueRow(tableLayout(), functionCatalogue) {}

QString clsFUNKTIONENItem::Funktion() const
{
    return entryName();
}
