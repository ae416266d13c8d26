/*
 * Maps a column of a list to its table row and hangs the column's fields below it. The layout ties
 * ID_LISTE to the owning list, which must be saved first, and Felder opens the fields in the order
 * of REIHENFOLGE. childDeclarations names that same collection, so that the fields are saved and
 * deleted with their column.
 */
#include "tavoro/selection/clsFREIELISTEN_SPALTENItem.h"

#include "tavoro/selection/clsFREIELISTEN_SPALTEN_F.h"

PATTERN_TABLE_LAYOUT(clsFREIELISTEN_SPALTENItem, "FREIELISTEN_SPALTEN", "clsFREIELISTEN_SPALTEN",
                     CLSFREIELISTEN_SPALTEN_COLUMNS, [](pattern::TableLayout &s) {
                         s.setOldValuesAfterInsert = true;
                         s.rollbackKeepsEdits = true;
                         s.belongsTo("ID_LISTE", QStringLiteral("FREIELISTEN"), QStringLiteral("ID"),
                                     QStringLiteral("Die Liste, zu der diese Spalte gehört"));
                         // An unchanged column still saves its new, changed and deleted fields.
                         s.applyChildsWhenUnchanged = true;
                     });

clsFREIELISTEN_SPALTENItem::clsFREIELISTEN_SPALTENItem()
    : OwnedRow(tableLayout(), "ID_LISTE", QStringLiteral("Die Liste muss zuerst gespeichert werden."))
{}

clsFREIELISTEN_SPALTENItem::~clsFREIELISTEN_SPALTENItem() = default;

std::shared_ptr<clsFREIELISTEN_SPALTEN_F> clsFREIELISTEN_SPALTENItem::Felder()
{
    return pattern::childrenOf(
        m_felder, this,
        QStringLiteral("SELECT * FROM FREIELISTEN_SPALTEN_FELDER WHERE ID_SPALTE=? ORDER BY REIHENFOLGE ASC"));
}

std::vector<pattern::ChildDeclaration> clsFREIELISTEN_SPALTENItem::childDeclarations() const
{
    // Felder is not const, hence the cast; the opener holds a bare pointer and must not outlive
    // this item.
    auto *self = const_cast<clsFREIELISTEN_SPALTENItem *>(this);
    return {pattern::declareChild(m_felder, pattern::ChildSaved | pattern::ChildDeleted,
                                  std::function([self] { return self->Felder(); }))};
}
