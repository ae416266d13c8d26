/*
 * Keeps one field of a print layout, found in its list by Feld and tied to the layout through
 * ID_LISTE. A field can be saved only once its layout is.
 */
#include "tavoro/texts/clsLISTEN_FELDERItem.h"

#include "tavoro/texts/clsLISTEN_FELDER.h"

PATTERN_TABLE_LAYOUT(clsLISTEN_FELDERItem, "LISTEN_FELDER", "clsLISTEN_FELDER", CLSLISTEN_FELDER_COLUMNS,
                     [](pattern::TableLayout &s) {
                         s.key = pattern::KeyRule::ByColumn;
                         s.keyColumn = clsLISTEN_FELDERItem::Col_Feld;
                         s.setOldValuesAfterInsert = true;
                         s.rollbackKeepsEdits = true;
                         s.belongsTo("ID_LISTE", QStringLiteral("LISTEN"), QStringLiteral("ID"),
                                     QStringLiteral("Das Drucklayout, zu dem dieses Feld gehört"));
                     });

clsLISTEN_FELDERItem::clsLISTEN_FELDERItem()
    : OwnedRow(tableLayout(), "ID_LISTE", QStringLiteral("Das Drucklayout muss zuerst gespeichert werden."))
{}

// An unknown field is added as a new row, already selected, so looking one up can change the list;
// null means that the row could not be added.
std::shared_ptr<clsLISTEN_FELDERItem> clsLISTEN_FELDER::Item(const QString &Feld)
{
    if (auto found = Collection::Item(QVariant(Feld.trimmed())))
        return found;
    auto row = typed(addItem(pattern::StatusNew, 0, Feld));
    if (!row)
        return nullptr;
    row->setFeld(Feld);
    row->setKZSELEKTIERT(true);
    return row;
}
