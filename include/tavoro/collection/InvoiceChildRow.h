#pragma once
// What the rows of an invoice's positions, dunning notices and payments share: each is written with the ID of the
// invoice that owns its collection (the item's own ID_RECHNUNG keeps its value), and never before that invoice
// has its ID.

#include "pattern/ItemBase.h"

#include <optional>

namespace tavoro {

class InvoiceChildRow : public pattern::ItemBase
{
public:
    explicit InvoiceChildRow(const pattern::TableLayout &layout);

protected:
    bool beforeWrite(bool inserting) override;
    QVariant valueForWrite(int column) const override;

private:
    const int m_invoiceColumn;
    std::optional<qint32> m_invoiceId; // the owning invoice's ID while an insert writes the row
};

} // namespace tavoro
