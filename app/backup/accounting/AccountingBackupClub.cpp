/*
 * Gathers the open club's roots, backup folder and user into one value, and looks up a client by
 * number.
 */
#include "AccountingBackupClub.h"

#include "accounts/cashbook/CashAccounting.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUMANDANTEN.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "shell/clsDatenbank.h"

namespace backupscreens::accounting {

AccountingBackupClub currentAccountingBackupClub()
{
    clsDatenbank *club = accounts::cashbook::currentClub();
    if (!club)
        return {};
    // Filled by member order: the folder and the user must not change places.
    return {club->Application(), accounts::cashbook::accountingRoot(), club->PfadDASI_FIBU, club->Username};
}

std::shared_ptr<clsFIBUMANDANTENItem> clientByNumber(clsFIBUApplication &root, qint32 nr)
{
    const auto clients = root.MANDANTEN();
    // Position 0 stands for not found; numbers below 1 skip the search.
    const qint32 position =
        clients && nr > 0 ? clients->GetPosByValue(QString::number(nr), clsFIBUMANDANTENItem::Prop::NR) : 0;
    return position > 0 ? clients->Item(position) : nullptr;
}

} // namespace backupscreens::accounting
