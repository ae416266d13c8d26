#include "tavoro/collection/InvoiceChildRow.h"

namespace tavoro {

InvoiceChildRow::InvoiceChildRow(const pattern::TableLayout &layout)
    : OwnedRow(layout, "ID_RECHNUNG", QStringLiteral("Die Rechnung muss zuerst gespeichert werden."))
{}

} // namespace tavoro
