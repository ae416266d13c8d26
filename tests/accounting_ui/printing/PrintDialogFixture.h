#pragma once
// The accounting's print dialogs under test: the balances' client and year, the club's spooler, controls found by
// their names, and each dialog's picture kept under the build folder.

#include "FibuBalanceFixture.h"

#include "reports/accounting/AccountingReportKit.h"
#include "spooler/clsDruckspooler.h"

#include <QApplication>
#include <QDir>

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

    static void keepPicture(QWidget &dialog, const char *file)
    {
        const QString folder = QDir::current().filePath(QStringLiteral("accounting_print_dialogs"));
        QDir().mkpath(folder);
        dialog.show();
        QApplication::processEvents();
        dialog.grab().save(QDir(folder).filePath(QLatin1String(file)));
    }

    clsDruckspooler drucker;
};
