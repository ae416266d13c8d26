/*
 * Opens the chart-of-accounts windows modally and ties some of them to the frame's menu actions.
 * The functions that need a fiscal year check it first and return without a window when it is
 * missing; the account dialog asks only for an account. Each window lives on the stack, gets its
 * data before it is shown and is gone when the function returns.
 */
#include "accounting/chart/ChartScreens.h"

#include "accounting/chart/ChartAccess.h"
#include "accounting/chart/fFIBUKontenrahmen.h"
#include "accounting/chart/fFIBUKontenrahmenDetails.h"
#include "accounting/chart/fFIBUKontenrahmenEtats.h"
#include "accounting/chart/fFIBUKontenrahmenLVIEW.h"
#include "accounting/chart/fFIBUKONTOANZEIGE.h"
#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "fibu/posting/clsFIBUBUCHUNGEN.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "platform/Dialogs.h"
#include "platform/WaitIndicator.h"
#include "shell/fMDI.h"
#include "shell/FrameActions.h"

namespace accounting::chart {

void showChartExplorer(QWidget *parent)
{
    clsFIBUApplication *root = accountingRoot();
    // A root without MANDANTEN counts as having no year, so the one test below covers a missing
    // root, client and year.
    const auto year = root && root->MANDANTEN() ? currentYear() : nullptr;
    if (!year)
        return;
    fFIBUKontenrahmenLVIEW window(parent);
    window.setParentObj(year->Kontengruppen(true));
    platform::ShowModal(window);
}

void showAccountQuery(QWidget *parent, bool postedFirst)
{
    const auto year = currentYear();
    if (!year)
        return;
    platform::ShowBitteWarten();
    fFIBUKontenrahmen query(parent);
    // Accounts with a posting date sort by their number less 200000, which puts them ahead of the
    // others: a posted 1200 sorts as -198800, before an unposted 10. Within both groups the order
    // stays by number. This holds as long as account numbers lie less than 200000 apart.
    query.setParentObj(
        postedFirst ? year->Kontenrahmen(QStringLiteral("SELECT * FROM KONTEN ORDER BY IIF((KONTEN.GEBUCHT_AM = 0 OR "
                                                        "KONTEN.GEBUCHT_AM IS NULL), KONTEN.NR, KONTEN.NR-200000)"))
                    : year->Kontenrahmen());
    // Hidden before the window is shown, since ShowModal returns only when the window closes and
    // the notice would stand until then.
    platform::HideBitteWarten();
    platform::ShowModal(query);
}

void showAccountDisplay(qint32 account, QWidget *parent)
{
    if (!currentYear() || account <= 0)
        return;
    fFIBUKONTOANZEIGE display(parent);
    display.Kontonummer = account;
    display.setParentObj(std::make_shared<clsFIBUBUCHUNGEN>());
    platform::ShowModal(display);
}

void showBudgets(QWidget *parent)
{
    const auto year = currentYear();
    if (!year)
        return;
    fFIBUKontenrahmenEtats budgets(parent);
    budgets.setParentObj(year->Kontenrahmen());
    platform::ShowModal(budgets);
}

bool editAccount(const std::shared_ptr<clsFIBUKONTENItem> &account, QWidget *parent)
{
    if (!account)
        return false;
    fFIBUKontenrahmenDetails dialog(parent);
    dialog.setParentObj(account);
    dialog.setReadOnly(false);
    // Any result other than Accepted is reported to the caller as not saved.
    return platform::ShowModal(dialog) == QDialog::Accepted;
}

void registerScreens()
{
    // The names are the keys by which the frame finds its actions, so they must match the frame's
    // own. The functions capture nothing; root and year are looked up anew at each click.
    shell::registerFrameAction(QStringLiteral("mnuFIBUStammdatenKontenrahmen"),
                               [](fMDI &frame) { showChartExplorer(&frame); });
    shell::registerFrameAction(QStringLiteral("mnuFibuAuswertungenKontoabfrage"),
                               [](fMDI &frame) { showAccountQuery(&frame, false); });
    // The accounting window's link "Kontoabfrage öffnen".
    shell::registerFrameAction(QStringLiteral("lblKontoabfrage"), [](fMDI &frame) { showAccountQuery(&frame, true); });
}

} // namespace accounting::chart
