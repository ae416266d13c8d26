#include "tavoro/members/clsHISTORYItem.h"

#include "tavoro/selection/clsFELDER.h"

PATTERN_TABLE_LAYOUT(clsHISTORYItem, "HISTORY", "clsHISTORY", CLSHISTORY_COLUMNS, [](pattern::TableLayout &s) {
    // History entries are many and never looked up by key.
    s.key = pattern::KeyRule::None;
});

clsHISTORYItem::clsHISTORYItem() : ItemBase(tableLayout()) {}

std::shared_ptr<clsFELDERItem> clsHISTORYItem::FeldOBJ() const
{
    if (!m_felder) {
        m_felder = std::make_shared<clsFELDER>();
        m_felder->setParent(const_cast<clsHISTORYItem *>(this));
        // The dictionary names a changed column by table and column joined with a point.
        m_felder->OpenCollection(QStringLiteral("SELECT * FROM FELDER WHERE DBFELD=? AND TABELLE = ?"),
                                 QVariantList{QString(TABELLE() + QLatin1Char('.') + Feld()), TABELLE()});
    }
    return m_felder->Item(1);
}
