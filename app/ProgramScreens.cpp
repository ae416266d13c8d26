#include "ProgramScreens.h"

#include "accounting/AccountingLinks.h"
#include "accounting/batches/conFIBUSTAPEL.h"
#include "accounting/chart/ChartScreens.h"
#include "accounting/entry/conFIBUSBUCHEN.h"
#include "accounting/masterdata/MasterDataScreens.h"
#include "accounting/MembersInTheBooks.h"
#include "accounting/rubrics/RubricScreens.h"
#include "accounting/window/conFIBU.h"
#include "accounts/cashbook/conKASSE.h"
#include "accounts/donations/conSPENDEN.h"
#include "accounts/sheet/AccountSheetScreens.h"
#include "admin/AdminScreens.h"
#include "backup/conDASI.h"
#include "backup/exchange/ExchangeCommands.h"
#include "members/addresses/AddressScreens.h"
#include "members/MemberPrinting.h"
#include "members/MemberTools.h"
#include "runs/collection/CollectionScreens.h"
#include "runs/debitpositions/DebitRunScreens.h"
#include "runs/dunning/DunningScreens.h"
#include "runs/invoices/InvoiceScreens.h"
#include "runs/manual/ManualPaymentScreens.h"
#include "selection/SelectionScreens.h"
#include "shell/FrameOpening.h"
#include "texts/conTEXT.h"
#include "texts/screens/TextScreens.h"

namespace program {

void registerScreens()
{
    shell::installShell();
    admin::registerScreens();
    members::registerFrameActions();
    members::installErrorReport();
    members::addresses::registerScreens();
    selectionscreens::registerScreens();
    runs::manual::registerScreens();
    runs::debitpositions::registerScreens();
    runs::dunning::registerScreens();
    runs::collection::registerScreens();
    runs::invoices::registerScreens();
    accounts::sheet::registerScreens();
    accounts::donations::registerScreens();
    accounts::cashbook::registerScreens();
    accounting::window::registerScreens();
    accounting::chart::registerScreens();
    accounting::entry::registerScreens();
    accounting::masterdata::registerScreens();
    accounting::rubrics::registerScreens();
    accounting::batches::registerScreens();
    accounting::registerLinks();
    accounting::installMembersInTheBooks();
    backupscreens::registerScreens();
    exchange::registerExchangeCommands();
    textscreens::registerScreens();
    texts::registerScreens();
}

} // namespace program
