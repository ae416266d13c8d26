#include "tavoro/members/clsMERKMALEItem.h"

#include "MemberChildRows.h"

#include "platform/Clock.h"

PATTERN_TABLE_LAYOUT(clsMERKMALEItem, "MERKMALE", "clsMERKMALE", CLSMERKMALE_COLUMNS, [](pattern::TableLayout &s) {
    members::belongToAddress(s);
    s.key = pattern::KeyRule::None;
    s.timedOpen = true;
    s.history = pattern::HistoryRule::OnInsertAndUpdate;
    // The deleted row's history names the characteristic; written by XX_Delete.
    s.historyOfDeletes = false;
    s.updateAlwaysWritesId = true;
    // The owner's key is read through the getter, but the saved copy holds the key as stored, so that an
    // update writes ADR_INR only when the row was moved to another member.
    s.ownGetters = false;
});

namespace {
const tavoro::MemberCatalogueRow::Catalogue characteristicCatalogue{
    "ME", "NR", "Merkmal", "Sie müssen ein Merkmal aus der Liste auswählen.", true};
} // namespace

clsMERKMALEItem::clsMERKMALEItem() : MemberCatalogueRow(tableLayout(), characteristicCatalogue) {}

QString clsMERKMALEItem::MerkmalText() const
{
    return entryName();
}

bool clsMERKMALEItem::beforeWrite(bool inserting)
{
    if (!MemberCatalogueRow::beforeWrite(inserting))
        return false;
    // DATUM records when the characteristic was attached, whatever the caller put into it.
    if (inserting)
        setDatum(platform::now());
    return true;
}
