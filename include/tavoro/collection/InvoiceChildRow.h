#pragma once
// What the rows of an invoice's positions, dunning notices and payments share: each is written with the ID of the
// invoice that owns its collection (the item's own ID_RECHNUNG keeps its value), never before that invoice has its
// ID, and never once another user deleted the invoice (belongToInvoice).

#include "tavoro/core/OwnedRow.h"

namespace tavoro {

class InvoiceChildRow : public OwnedRow
{
public:
    explicit InvoiceChildRow(const pattern::TableLayout &layout);

    // The layout's rows belong to the invoice their ID_RECHNUNG names (pattern::TableLayout::owners).
    static void belongToInvoice(pattern::TableLayout &layout);
};

} // namespace tavoro
