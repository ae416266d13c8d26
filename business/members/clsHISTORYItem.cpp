#include "tavoro/members/clsHISTORYItem.h"

#include "tavoro/selection/clsFELDER.h"

const pattern::TableLayout &clsHISTORYItem::tableLayout()
{
    static const pattern::TableLayout layout = [] {
        pattern::TableLayout s;
        s.table = QStringLiteral("HISTORY");
        s.collectionClass = QStringLiteral("clsHISTORY");
        s.itemClass = QStringLiteral("clsHISTORYItem");
        s.columns = {CLSHISTORY_COLUMNS(PATTERN_COLUMN_LAYOUT)};
        // History entries are many and never looked up by key.
        s.key = pattern::KeyRule::None;
        s.resolveStandardColumns();
        return s;
    }();
    return layout;
}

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
