#pragma once
// The accounting's print dialogs under test: the balances' client and year, the club's spooler, controls found by
// their names, and each dialog's picture drawn into the test's folder.

#include "FibuBalanceFixture.h"

#include "reports/accounting/AccountingReportKit.h"
#include "spooler/clsDruckspooler.h"

#include <QApplication>

class PrintDialogFixture : public FibuBalances
{
protected:
    accreports::AccountingClub club() { return {drucker, *members, *application}; }

    template <class T> static T *find(QWidget &dialog, const char *name)
    {
        T *found = dialog.findChild<T *>(QLatin1String(name));
        EXPECT_TRUE(found) << name;
        return found;
    }

    void keepPicture(QWidget &dialog, const char *file)
    {
        dialog.show();
        QApplication::processEvents();
        EXPECT_TRUE(dialog.grab().save(folder.filePath(QLatin1String(file)))) << file;
    }

    clsDruckspooler drucker;
};
