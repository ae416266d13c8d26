#include "tavoro/members/clsEHRUNGENItem.h"

#include "MemberChildRows.h"

PATTERN_TABLE_LAYOUT(clsEHRUNGENItem, "EHRUNGEN", "clsEHRUNGEN", CLSEHRUNGEN_COLUMNS, [](pattern::TableLayout &s) {
    members::belongToAddress(s);
    s.timedOpen = true;
    s.history = pattern::HistoryRule::OnInsertAndUpdate;
    // The deleted row's history names the honour; written by XX_Delete.
    s.historyOfDeletes = false;
    // The owner's key is read through the getter, but the saved copy holds the key as stored, so that an
    // update writes ADR_INR only when the row was moved to another member.
    s.ownGetters = false;
});

namespace {
const tavoro::MemberCatalogueRow::Catalogue catalogue{"EH", "NR_EH", "Ehrung",
                                                      "Sie müssen eine Ehrung aus der Liste auswählen.", false};
} // namespace

clsEHRUNGENItem::clsEHRUNGENItem() : MemberCatalogueRow(tableLayout(), catalogue) {}

QString clsEHRUNGENItem::Ehrung() const
{
    return entryName();
}
