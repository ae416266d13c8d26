#pragma once
// The dues key assignments of one owner (normally a department membership), in the order loaded, each under its
// dues key number while that key is free (a second assignment of one key is held without key).

#include "pattern/CollectionBase.h"
#include "tavoro/dues/clsBEITRAGSSCHLUESSELItem.h"

class clsBEITRAGSSCHLUESSEL : public pattern::Collection<clsBEITRAGSSCHLUESSELItem>
{
public:
    // A new assignment under the key NR (unless an item holds it already); ID is not used.
    std::shared_ptr<clsBEITRAGSSCHLUESSELItem> Add(qint16 Status = pattern::StatusUnchanged, qint32 ID = 0,
                                                   qint32 NR = 0);
    // The sum of the items' amounts for the current year.
    money::Amount BSBetragJaehrlich();

protected:
    pattern::ItemKey keyFor(qint32 ID, const QVariant &key) const override;
    QString searchCondition(const QString &SearchFor, QVariantList &values) const override;
    bool loadsColumn(int column) const override;
};
