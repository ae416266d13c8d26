#include "tavoro/dues/clsBEITRAGSSCHLUESSEL.h"

#include "platform/BasicConversions.h"

std::shared_ptr<clsBEITRAGSSCHLUESSELItem> clsBEITRAGSSCHLUESSEL::Add(qint16 Status, qint32 ID, qint32 NR)
{
    return typed(addItem(Status, ID, NR));
}

pattern::ItemKey clsBEITRAGSSCHLUESSEL::keyFor(qint32, const QVariant &key) const
{
    QString text = QString::number(key.toInt());
    // A second assignment of one key is held without key.
    return entryAt(text) ? pattern::ItemKey() : pattern::ItemKey::ofText(std::move(text));
}

QString clsBEITRAGSSCHLUESSEL::searchCondition(const QString &SearchFor, QVariantList &values) const
{
    // A number is a dues key number; a text (wrapped in wildcards) is looked for in the free text columns.
    if (conv::IsNumeric(SearchFor)) {
        values << conv::CDbl(SearchFor);
        return QStringLiteral("(NR_BS = ?)");
    }
    values << SearchFor << SearchFor << SearchFor << SearchFor << SearchFor;
    return QStringLiteral("(ZEICHEN1 LIKE ? OR ZEICHEN2 LIKE ? OR ZEICHEN3 LIKE ? OR ZEICHEN4 LIKE ? OR "
                          "STILL_GRND LIKE ?)");
}

bool clsBEITRAGSSCHLUESSEL::loadsColumn(int column) const
{
    // Every row is of kind "B"; the item does not keep it.
    return column != clsBEITRAGSSCHLUESSELItem::Col_ART;
}

money::Amount clsBEITRAGSSCHLUESSEL::BSBetragJaehrlich()
{
    money::Amount sum;
    for (const pattern::ItemPtr &item : items())
        sum += static_cast<clsBEITRAGSSCHLUESSELItem *>(item.get())->BSBetragJaehrlich();
    return sum;
}
