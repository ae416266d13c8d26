/*
 * One position row of an invoice, with the key and the address it refers to looked up on first
 * use. The position number falls back to the row's place in its collection when none is stored.
 */
#include "tavoro/collection/clsRECHNUNGEN_POSItem.h"

#include "tavoro/masterdata/clsSTAMM1.h"
#include "tavoro/members/clsADRESSEN.h"

PATTERN_TABLE_LAYOUT(clsRECHNUNGEN_POSItem, "RECHNUNGEN_POS", "clsRECHNUNGEN_POS", CLSRECHNUNGEN_POS_COLUMNS,
                     [](pattern::TableLayout &s) {
                         // The saved copy holds the number as stored, so that a number the getter gave is written by
                         // the update.
                         s.ownGetters = false;
                         // The row and the marks of the bookings it covers go together.
                         s.ownTransaction = true;
                         belongToInvoice(s);
                     });

clsRECHNUNGEN_POSItem::clsRECHNUNGEN_POSItem() : InvoiceChildRow(tableLayout()) {}

clsRECHNUNGEN_POSItem::~clsRECHNUNGEN_POSItem() = default;

qint32 clsRECHNUNGEN_POSItem::POS() const
{
    const qint32 stored = intValue(Col_POS);
    if (stored != 0)
        return stored;
    // Kept at the first read: a row with POS 0 at ColIndex() 3 returns 3 from then on, even if its
    // place changes later.
    const_cast<clsRECHNUNGEN_POSItem *>(this)->store(Col_POS, ColIndex());
    return ColIndex();
}

const QVariant &clsRECHNUNGEN_POSItem::getterValue(int column, QVariant &computed) const
{
    // Reads by column must give the same number as POS(), not the stored 0.
    if (column == Col_POS)
        return computed = POS();
    return ItemBase::getterValue(column, computed);
}

void clsRECHNUNGEN_POSItem::let(int column, const QVariant &value)
{
    InvoiceChildRow::let(column, value);
    // The key held was read for the previous BS_NR; dropping it makes the next
    // Beitragsschluessel() query again.
    if (column == Col_BS_NR)
        m_beitragsschluessel.reset();
}

std::shared_ptr<clsSTAMM1Item> clsRECHNUNGEN_POSItem::Beitragsschluessel()
{
    // The collection is kept even when it found nothing, so a missing key is not queried again on
    // each call.
    if (!m_beitragsschluessel) {
        m_beitragsschluessel = std::make_shared<clsSTAMM1>();
        m_beitragsschluessel->OpenCollection(QStringLiteral("SELECT * FROM STAMM1 WHERE ART='B' AND NR=?"),
                                             QVariantList{BS_NR()});
    }
    return m_beitragsschluessel->CountAll() > 0 ? m_beitragsschluessel->Item(1) : nullptr;
}

std::shared_ptr<clsADRESSENItem> clsRECHNUNGEN_POSItem::ZahlungFuer()
{
    if (!m_zahlungFuer) {
        m_zahlungFuer = std::make_shared<clsADRESSEN>();
        m_zahlungFuer->setParent(this);
        m_zahlungFuer->OpenCollection(QStringLiteral("SELECT ADRESSEN.* FROM ADRESSEN WHERE ADR_INR = ?"),
                                      QVariantList{ZAHLUNGFUER_ADRINR()}, true, false);
    }
    // Null when no address has this number, so callers must check.
    return m_zahlungFuer->CountAll() > 0 ? m_zahlungFuer->Item(1) : nullptr;
}
