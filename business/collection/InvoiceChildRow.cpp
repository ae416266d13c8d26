#include "tavoro/collection/InvoiceChildRow.h"

#include "members/MemberChildRows.h"
#include "tavoro/core/basAllgemein.h"

namespace tavoro {

InvoiceChildRow::InvoiceChildRow(const pattern::TableLayout &layout)
    : pattern::ItemBase(layout), m_invoiceColumn(layout.columnIndex(QStringLiteral("ID_RECHNUNG")))
{}

bool InvoiceChildRow::beforeWrite(bool inserting)
{
    m_invoiceId.reset();
    if (!inserting)
        return true;
    const QString routine = QStringLiteral("XX_Insert");
    const QVariant id = members::ownerValue(*this, QStringLiteral("ID"), routine);
    if (!id.isValid())
        return false;
    // A row written before its invoice would belong to no invoice, and every new invoice would show it.
    if (id.toInt() < 1) {
        context().ErrorHandling(0, QStringLiteral("Die Rechnung muss zuerst gespeichert werden."),
                                    layout().itemClass, routine);
        return false;
    }
    m_invoiceId = id.toInt();
    return true;
}

QVariant InvoiceChildRow::valueForWrite(int column) const
{
    if (column == m_invoiceColumn && m_invoiceId)
        return *m_invoiceId;
    return pattern::ItemBase::valueForWrite(column);
}

} // namespace tavoro
