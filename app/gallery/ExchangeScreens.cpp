/*
 * Pictures the DATEV export dialog on a stack of the sample accounting year.
 */
#include "ExchangeScreens.h"

#include "GalleryShot.h"
#include "SampleAccounting.h"

#include "accounts/cashbook/CashAccounting.h"
#include "backup/exchange/fFIBUDatev.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"

void saveExchangeScreens(QWidget *frame, const QString &folder)
{
    clsFIBUApplication *root = accounts::cashbook::accountingRoot();
    const auto year = root ? sampleAccountingYear(*root) : nullptr;
    exchange::fFIBUDatev datev(frame);
    // Without an accounting root or a sample year the dialog gets null and is still pictured.
    datev.setParentObj(year ? year->Stapel(true, 2) : nullptr);
    datev.setNumbers(1, 1);
    gallery::saveShot(datev, folder, "datev-export.png");
}
