#include "tavoro/sysSYSTEMSTEUERUNGItem.h"

const tavoro::TableSpec &sysSYSTEMSTEUERUNGItem::tableSpec()
{
    static const tavoro::TableSpec spec = [] {
        tavoro::TableSpec s;
        s.table = QStringLiteral("SYSTEMSTEUERUNG");
        s.collectionClass = QStringLiteral("sysSYSTEMSTEUERUNG");
        s.itemClass = QStringLiteral("sysSYSTEMSTEUERUNGItem");
        s.columns = {SYSSYSTEMSTEUERUNG_COLUMNS(TAVORO_COLUMN_SPEC)};
        s.resolveStandardColumns();
        return s;
    }();
    return spec;
}

sysSYSTEMSTEUERUNGItem::sysSYSTEMSTEUERUNGItem() : ItemBase(tableSpec()) {}
