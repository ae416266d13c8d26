#pragma once
// The department memberships of one member, keyed by department number (a second membership of the same
// department is held without key). Parent is the member's address item.

#include "pattern/CollectionBase.h"
#include "tavoro/members/clsABTEILUNGENItem.h"

class clsABTEILUNGEN : public pattern::Collection<clsABTEILUNGENItem>
{
public:
    // A new membership of department NR (-1: none yet); a new one (Status 1) gets the current user's defaults.
    std::shared_ptr<clsABTEILUNGENItem> Add(qint16 Status = pattern::StatusUnchanged, qint32 ID = 0, qint32 NR = -1);
    // The department numbers of the items, joined by ",".
    QString GetNRs() const;

protected:
    pattern::ItemKey keyFor(qint32 ID, const QVariant &key) const override;
    bool loadsColumn(int column) const override;
};
