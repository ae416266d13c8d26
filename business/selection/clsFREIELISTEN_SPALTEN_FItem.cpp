/*
 * Holds one field of a list column, finds its entry in the FELDER table and keeps a running sum of
 * its values. Feld caches the entry until let writes ID_FELD. AddSumme feeds the sum that
 * SummeText divides and formats.
 */
#include "tavoro/selection/clsFREIELISTEN_SPALTEN_FItem.h"

#include "platform/BasicConversions.h"
#include "tavoro/selection/clsFELDER.h"

PATTERN_TABLE_LAYOUT(clsFREIELISTEN_SPALTEN_FItem, "FREIELISTEN_SPALTEN_FELDER", "clsFREIELISTEN_SPALTEN_F",
                     CLSFREIELISTEN_SPALTEN_F_COLUMNS, [](pattern::TableLayout &s) {
                         s.setOldValuesAfterInsert = true;
                         s.rollbackKeepsEdits = true;
                         s.belongsTo("ID_SPALTE", QStringLiteral("FREIELISTEN_SPALTEN"), QStringLiteral("ID"),
                                     QStringLiteral("Die Spalte, zu der dieses Feld gehört"));
                     });

clsFREIELISTEN_SPALTEN_FItem::clsFREIELISTEN_SPALTEN_FItem()
    : OwnedRow(tableLayout(), "ID_SPALTE", QStringLiteral("Die Spalte muss zuerst gespeichert werden."))
{}

clsFREIELISTEN_SPALTEN_FItem::~clsFREIELISTEN_SPALTEN_FItem() = default;

void clsFREIELISTEN_SPALTEN_FItem::let(int column, const QVariant &value)
{
    OwnedRow::let(column, value);
    // Writing ID_FELD drops the cached entry, so that the next Feld reads the one for the new ID.
    if (column == Col_ID_FELD)
        m_feld.reset();
}

std::shared_ptr<clsFELDERItem> clsFREIELISTEN_SPALTEN_FItem::Feld()
{
    if (!m_feld) {
        m_feld = std::make_shared<clsFELDER>();
        m_feld->setParent(this);
        m_feld->OpenCollection(QStringLiteral("SELECT * FROM FELDER WHERE ID=?"), QVariantList{ID_FELD()});
    }
    return m_feld->CountAll() > 0 ? m_feld->Item(1) : nullptr;
}

void clsFREIELISTEN_SPALTEN_FItem::AddSumme(const QVariant &value)
{
    // Null and non-numeric values are passed over without an error.
    if (KZSUMME() && !value.isNull() && conv::IsNumeric(value))
        m_summe += money::Amount::fromDouble(conv::CDbl(value));
}

QString clsFREIELISTEN_SPALTEN_FItem::SummeText() const
{
    bool numeric = false;
    const double divisor = conv::CDbl(TEILER(), &numeric);
    // A TEILER that is not numeric, zero or negative leaves the sum undivided; a sum of 250 with a
    // TEILER of 4 becomes 62.5.
    const money::Amount printed =
        numeric && conv::IsNumeric(TEILER()) && divisor > 0 ? m_summe.times(1.0 / divisor) : m_summe;
    return printed.format(QStringLiteral("0.00"));
}
