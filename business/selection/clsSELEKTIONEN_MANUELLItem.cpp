/*
 * Ties one address to a selection and loads that address only when it is asked for. Adresse()
 * keeps the collection it opened, and let() has to drop it whenever ID_ADRESSE changes.
 */
#include "tavoro/selection/clsSELEKTIONEN_MANUELLItem.h"

#include "tavoro/members/clsADRESSEN.h"

PATTERN_TABLE_LAYOUT(clsSELEKTIONEN_MANUELLItem, "SELEKTIONEN_MANUELL", "clsSELEKTIONEN_MANUELL",
                     CLSSELEKTIONEN_MANUELL_COLUMNS, [](pattern::TableLayout &s) {
                         s.setOldValuesAfterInsert = true;
                         s.rollbackKeepsEdits = true;
                         s.belongsTo("ID_SELEKTION", QStringLiteral("SELEKTIONEN"), QStringLiteral("ID"),
                                     QStringLiteral("Die Selektion, zu der diese Auswahl gehört"));
                     });

clsSELEKTIONEN_MANUELLItem::clsSELEKTIONEN_MANUELLItem()
    : OwnedRow(tableLayout(), "ID_SELEKTION", QStringLiteral("Die Selektion muss zuerst gespeichert werden."))
{}

clsSELEKTIONEN_MANUELLItem::~clsSELEKTIONEN_MANUELLItem() = default;

void clsSELEKTIONEN_MANUELLItem::let(int column, const QVariant &value)
{
    OwnedRow::let(column, value);
    // The collection held here was read with the former number; without the reset Adresse() would
    // go on returning that address.
    if (column == Col_ID_ADRESSE)
        m_adresse.reset();
}

std::shared_ptr<clsADRESSENItem> clsSELEKTIONEN_MANUELLItem::Adresse()
{
    if (!m_adresse) {
        m_adresse = std::make_shared<clsADRESSEN>();
        m_adresse->setParent(this);
        m_adresse->OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN WHERE ADR_INR=?"), QVariantList{ID_ADRESSE()});
    }
    // A query without a match is kept as well: the result is nullptr, and the collection is not
    // opened again until ID_ADRESSE is set.
    return m_adresse->CountAll() > 0 ? m_adresse->Item(1) : nullptr;
}
