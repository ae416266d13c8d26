#include "tavoro/members/clsEHRUNGENItem.h"

const pattern::TableLayout &clsEHRUNGENItem::tableLayout()
{
    static const pattern::TableLayout layout = [] {
        pattern::TableLayout s;
        s.table = QStringLiteral("EHRUNGEN");
        s.collectionClass = QStringLiteral("clsEHRUNGEN");
        s.itemClass = QStringLiteral("clsEHRUNGENItem");
        s.columns = {CLSEHRUNGEN_COLUMNS(PATTERN_COLUMN_LAYOUT)};
        s.timedOpen = true;
        s.history = pattern::HistoryRule::OnInsertAndUpdate;
        // The deleted row's history names the honour; written by XX_Delete.
        s.historyOfDeletes = false;
        s.resolveStandardColumns();
        // The owner's key is read through the getter, but the saved copy holds the key as stored, so that an
        // update writes ADR_INR only when the row was moved to another member.
        s.ownGetters = false;
        return s;
    }();
    return layout;
}

namespace {
const tavoro::MemberCatalogueRow::Catalogue catalogue{"EH", "NR_EH", "Ehrung",
                                                     "Sie müssen eine Ehrung aus der Liste auswählen.", false};
} // namespace

clsEHRUNGENItem::clsEHRUNGENItem() : MemberCatalogueRow(tableLayout(), catalogue) {}

QString clsEHRUNGENItem::Ehrung() const
{
    return entryName();
}
