/*
 * Ties the rows of TXDOKUMENTE_DATASOURCE to their letter and lists them. On an insert,
 * beforeWrite finds the letter's key through the row's owner and leaves it in m_letterKey, from
 * where valueForWrite hands it out in place of the row's own ID_DOKUMENT. The collection adds the
 * search condition and a field list opened on first use.
 */
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCEItem.h"

#include "dblayer/clsDbLayer.h"
#include "pattern/CollectionBase.h"
#include "pattern/OwnedRow.h"
#include "tavoro/selection/clsFELDER.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"

PATTERN_TABLE_LAYOUT(clsTXDOKUMENTE_DATASOURCEItem, "TXDOKUMENTE_DATASOURCE", "clsTXDOKUMENTE_DATASOURCE",
                     CLSTXDOKUMENTE_DATASOURCE_COLUMNS, [](pattern::TableLayout &s) {
                         s.setOldValuesAfterInsert = true;
                         s.rollbackKeepsEdits = true;
                         s.belongsTo("ID_DOKUMENT", QStringLiteral("TXDOKUMENTE"), QStringLiteral("ID"),
                                     QStringLiteral("Der Brief, zu dem diese Seriendaten gehören"));
                     });

clsTXDOKUMENTE_DATASOURCEItem::clsTXDOKUMENTE_DATASOURCEItem() : ItemBase(tableLayout()) {}

QString clsTXDOKUMENTE_DATASOURCEItem::Spendenliste() const
{
    const QString list = textValue(Col_Spendenliste);
    return list.isEmpty() ? QStringLiteral(" ") : list;
}

const QVariant &clsTXDOKUMENTE_DATASOURCEItem::getterValue(int column, QVariant &computed) const
{
    // Reads by column number get the same single space for an empty text as Spendenliste(); the
    // value is put in the caller's computed, so the returned reference outlives this call.
    if (column == Col_Spendenliste)
        return computed = Spendenliste();
    return ItemBase::getterValue(column, computed);
}

bool clsTXDOKUMENTE_DATASOURCEItem::beforeWrite(bool inserting)
{
    // Cleared first, so that an update or a refused insert never writes the key of an earlier
    // insert.
    m_letterKey.reset();
    if (!inserting)
        return true;
    // The rows of a group hang under its first row; the letter's own ID_DOKUMENT of the row is not used.
    const QString routine = QStringLiteral("XX_Insert");
    const QVariant master = pattern::OwnedRow::ownerValue(*this, QStringLiteral("ID_MASTERDOC"), routine);
    if (!master.isValid())
        return false;
    // A master key above 0 wins, else the owner's own ID counts: ID_MASTERDOC 12 with ID 15 gives
    // 12, ID_MASTERDOC 0 gives 15. An invalid ID becomes 0 and is refused below.
    const qint32 key = master.toInt() > 0 ? master.toInt()
                                          : pattern::OwnedRow::ownerValue(*this, QStringLiteral("ID"), routine).toInt();
    if (key < 1) {
        context().ErrorHandling(0, QStringLiteral("Der Brief muss zuerst gespeichert werden."), layout().itemClass,
                                routine);
        return false;
    }
    m_letterKey = key;
    return true;
}

const QVariant &clsTXDOKUMENTE_DATASOURCEItem::valueForWrite(int column, QVariant &computed) const
{
    if (column == Col_ID_DOKUMENT && m_letterKey)
        return computed = *m_letterKey;
    return ItemBase::valueForWrite(column, computed);
}

void clsTXDOKUMENTE_DATASOURCEItem::XX_Delete(pattern::HistoryWriter *HisObject)
{
    ItemBase::XX_Delete(HisObject);
    // Listeners hear of the deletion only when the row is marked deleted and no error is pending.
    if (Status() == pattern::StatusDeleted && !context().HasErrors())
        Q_EMIT AfterDelete();
}

clsTXDOKUMENTE_DATASOURCE::clsTXDOKUMENTE_DATASOURCE() = default;

clsTXDOKUMENTE_DATASOURCE::~clsTXDOKUMENTE_DATASOURCE() = default;

std::shared_ptr<clsFELDER> clsTXDOKUMENTE_DATASOURCE::Felder()
{
    // Opened once and then shared; later calls return the same list without querying again.
    if (!m_felder) {
        m_felder = std::make_shared<clsFELDER>();
        m_felder->setParent(this);
        m_felder->OpenCollection(QStringLiteral("SELECT * FROM FELDER WHERE KZMASKE=TRUE ORDER BY CAPTION ASC"));
    }
    return m_felder;
}

QString clsTXDOKUMENTE_DATASOURCE::searchCondition(const QString &SearchFor, QVariantList &values) const
{
    values << SearchFor << SearchFor;
    return QStringLiteral("(NAME1 LIKE ? OR VORNAME LIKE ?)");
}
