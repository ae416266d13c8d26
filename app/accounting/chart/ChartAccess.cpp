/*
 * Gives the chart screens one place to reach the accounting root, the current year, the rights
 * check and the shared errors, and one way to write amounts. Callers must test the root and the
 * year for null, as both can be missing.
 */
#include "accounting/chart/ChartAccess.h"

#include "fibu/posting/AccountBalance.h"
#include "fibu/root/basAllgemein.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "forms/RechtePruefung.h"
#include "platform/clsErrors.h"
#include "shell/ErrorSink.h"
#include "tavoro/core/basAllgemein.h"

#include <QPushButton>

namespace accounting::chart {

clsFIBUApplication *accountingRoot()
{
    return fibu::root();
}

std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> currentYear()
{
    clsFIBUApplication *root = accountingRoot();
    return root ? root->MyBuchungsjahr() : nullptr;
}

bool mayDo(qint16 right)
{
    return forms::RechtPruefen(basAllgemein::currentApplication(), right);
}

bool errorsCollected()
{
    // The collection itself may be missing, so it is tested before its count is asked; showErrors
    // relies on this test as well.
    return fibu::Errors() && fibu::Errors()->Count() > 0;
}

void showErrors()
{
    if (errorsCollected())
        shell::ErrorSink::instance().ShowErrors(fibu::Errors());
}

QPushButton *commandButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

QString amountText(money::Amount amount)
{
    return amount.format(QStringLiteral("##,###,##0.00"));
}

QString balanceText(const fibu::Totals &totals)
{
    // The sign is dropped because the side letter carries it: 100,00 debit against 250,00 credit
    // gives "150,00 H".
    return amountText(totals.balance().abs()) + QLatin1Char(' ') + totals.side();
}

} // namespace accounting::chart
