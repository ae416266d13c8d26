/*
 * Ties a row to its invoice through ID_RECHNUNG: the constructor hands OwnedRow that column and a
 * message, and belongToInvoice declares its reference to RECHNUNGEN.ID.
 */
#include "tavoro/collection/InvoiceChildRow.h"

namespace tavoro {

InvoiceChildRow::InvoiceChildRow(const pattern::TableLayout &layout)
    : OwnedRow(layout, "ID_RECHNUNG", QStringLiteral("Die Rechnung muss zuerst gespeichert werden."))
{}

void InvoiceChildRow::belongToInvoice(pattern::TableLayout &layout)
{
    layout.belongsTo("ID_RECHNUNG", QStringLiteral("RECHNUNGEN"), QStringLiteral("ID"),
                     QStringLiteral("Die Rechnung, zu der diese Angaben gehören"));
}

} // namespace tavoro
