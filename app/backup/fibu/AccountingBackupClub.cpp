/*
 * Gathers the application, the accounting root, the FIBU backup path and the user name of the
 * current club; without a club every field keeps its default.
 */
#include "AccountingBackupClub.h"

#include "accounts/cashbook/CashAccounting.h"
#include "shell/clsDatenbank.h"

namespace backupscreens::fibu {

AccountingBackupClub currentAccountingBackupClub()
{
    clsDatenbank *club = accounts::cashbook::currentClub();
    if (!club)
        return {};
    return {club->Application(), accounts::cashbook::accountingRoot(), club->PfadDASI_FIBU, club->Username};
}

} // namespace backupscreens::fibu
