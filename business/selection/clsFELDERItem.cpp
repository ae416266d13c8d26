#include "tavoro/selection/clsFELDERItem.h"

const pattern::TableLayout &clsFELDERItem::tableLayout()
{
    static const pattern::TableLayout layout = [] {
        pattern::TableLayout s;
        s.table = QStringLiteral("FELDER");
        s.collectionClass = QStringLiteral("clsFELDER");
        s.itemClass = QStringLiteral("clsFELDERItem");
        s.columns = {CLSFELDER_COLUMNS(PATTERN_COLUMN_LAYOUT)};
        // A saved entry compares its next changes with what it saved.
        s.setOldValuesAfterInsert = true;
        s.resolveStandardColumns();
        return s;
    }();
    return layout;
}

clsFELDERItem::clsFELDERItem() : ItemBase(tableLayout()) {}

QVariant clsFELDERItem::get(int column) const
{
    if (column == Col_DEFAULTLENGTH)
        return qint32(m_defaultLength);
    if (column == Col_ANZDEZ)
        return qint32(m_anzDez);
    return ItemBase::get(column);
}

void clsFELDERItem::let(int column, const QVariant &value)
{
    if (column != Col_DEFAULTLENGTH && column != Col_ANZDEZ) {
        ItemBase::let(column, value);
        return;
    }
    bool ok = true;
    const QVariant hint = coerced(column, value, &ok);
    if (!ok) {
        reportError(QStringLiteral("Typen unverträglich"),
                    QString::fromLatin1(tableLayout().columns[size_t(column)].property) + QStringLiteral(" (Let)"));
        return;
    }
    (column == Col_DEFAULTLENGTH ? m_defaultLength : m_anzDez) = qint16(hint.toInt());
}

void clsFELDERItem::rowLoaded()
{
    m_defaultLength = shortValue(Col_DEFAULTLENGTH);
    m_anzDez = shortValue(Col_ANZDEZ);
}
