#include "tavoro/sysSYSTEMSTEUERUNGItem.h"

const tavoro::TableLayout &sysSYSTEMSTEUERUNGItem::tableLayout()
{
    static const tavoro::TableLayout layout = [] {
        tavoro::TableLayout s;
        s.table = QStringLiteral("SYSTEMSTEUERUNG");
        s.collectionClass = QStringLiteral("sysSYSTEMSTEUERUNG");
        s.itemClass = QStringLiteral("sysSYSTEMSTEUERUNGItem");
        s.columns = {SYSSYSTEMSTEUERUNG_COLUMNS(TAVORO_COLUMN_LAYOUT)};
        s.resolveStandardColumns();
        return s;
    }();
    return layout;
}

sysSYSTEMSTEUERUNGItem::sysSYSTEMSTEUERUNGItem() : ItemBase(tableLayout()) {}
