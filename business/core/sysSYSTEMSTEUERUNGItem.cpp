/*
 * Describes the SYSTEMSTEUERUNG table, its class names and its columns to the item base class.
 */
#include "tavoro/core/sysSYSTEMSTEUERUNGItem.h"

const pattern::TableLayout &sysSYSTEMSTEUERUNGItem::tableLayout()
{
    // The lambda fills the layout once, on the first call, so that it can be const from then on.
    static const pattern::TableLayout layout = [] {
        pattern::TableLayout s;
        s.table = QStringLiteral("SYSTEMSTEUERUNG");
        s.collectionClass = QStringLiteral("sysSYSTEMSTEUERUNG");
        s.itemClass = QStringLiteral("sysSYSTEMSTEUERUNGItem");
        s.columns = {SYSSYSTEMSTEUERUNG_COLUMNS(PATTERN_COLUMN_LAYOUT)};
        s.resolveStandardColumns();
        return s;
    }();
    return layout;
}

sysSYSTEMSTEUERUNGItem::sysSYSTEMSTEUERUNGItem() : ItemBase(tableLayout()) {}
