#include "tavoro/members/clsKOMMUNIKATIONItem.h"

#include "MemberChildRows.h"

#include "platform/Clock.h"

PATTERN_TABLE_LAYOUT(clsKOMMUNIKATIONItem, "KOMMUNIKATION", "clsKOMMUNIKATION", CLSKOMMUNIKATION_COLUMNS,
                     [](pattern::TableLayout &s) {
                         members::belongToAddress(s);
                         s.key = pattern::KeyRule::None;
                         s.history = pattern::HistoryRule::OnInsertAndUpdate;
                         // The deleted row's history names the kind; written by XX_Delete.
                         s.historyOfDeletes = false;
                         s.updateAlwaysWritesId = true;
                         // The owner's key is read through the getter, but the saved copy holds the key as stored, so
                         // that an update writes ADR_INR only when the row was moved to another member.
                         s.ownGetters = false;
                     });

namespace {
const tavoro::MemberCatalogueRow::Catalogue communicationCatalogue{
    "KM", "NR", "Kommunikation", "Sie müssen eine Kommunikationsart aus der Liste auswählen.", true};
} // namespace

clsKOMMUNIKATIONItem::clsKOMMUNIKATIONItem() : MemberCatalogueRow(tableLayout(), communicationCatalogue) {}

QString clsKOMMUNIKATIONItem::KommunikationText() const
{
    return entryName();
}

void clsKOMMUNIKATIONItem::validateRules(ValCollection &messages) const
{
    if (KOMTEXT().isEmpty())
        messages.append(
            {QStringLiteral("Sie müssen ein Kommunikationswert eintragen."), QStringLiteral("KOMTEXT"), vartMussfeld});
    MemberCatalogueRow::validateRules(messages);
}

bool clsKOMMUNIKATIONItem::beforeWrite(bool inserting)
{
    if (!MemberCatalogueRow::beforeWrite(inserting))
        return false;
    // DATUM records when the entry was made, whatever the caller put into it.
    if (inserting)
        setDatum(platform::now());
    return true;
}
