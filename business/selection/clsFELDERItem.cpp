/*
 * Holds one row of the table FELDER and keeps DEFAULTLENGTH and ANZDEZ in members of its own
 * instead of the base class's values. rowLoaded() fills these members, let() changes them and
 * getterValue() reads them, so all three must agree on the two columns.
 */
#include "tavoro/selection/clsFELDERItem.h"

PATTERN_TABLE_LAYOUT(clsFELDERItem, "FELDER", "clsFELDER", CLSFELDER_COLUMNS, [](pattern::TableLayout &s) {
    // A saved entry compares its next changes with what it saved.
    s.setOldValuesAfterInsert = true;
});

clsFELDERItem::clsFELDERItem() : ItemBase(tableLayout()) {}

const QVariant &clsFELDERItem::getterValue(int column, QVariant &computed) const
{
    if (column == Col_DEFAULTLENGTH)
        return computed = qint32(m_defaultLength);
    if (column == Col_ANZDEZ)
        return computed = qint32(m_anzDez);
    return ItemBase::getterValue(column, computed);
}

void clsFELDERItem::let(int column, const QVariant &value)
{
    if (column != Col_DEFAULTLENGTH && column != Col_ANZDEZ) {
        ItemBase::let(column, value);
        return;
    }
    bool ok = true;
    const QVariant hint = coerced(column, value, &ok);
    // After a failed conversion the error is reported and the member keeps its former value.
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
