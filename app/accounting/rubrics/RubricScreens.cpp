/*
 * Opens the rubric dialogs, each through one shared helper that fetches the current fiscal year,
 * fills the dialog and shows it modally. The public functions differ only in the dialog type and
 * in the object they hand it. The list of evaluations is registered with the shell by name and
 * created on request.
 */
#include "accounting/rubrics/RubricScreens.h"

#include "accounting/masterdata/MasterData.h"
#include "accounting/rubrics/conFIBUAUSWERTUNGEN.h"
#include "accounting/rubrics/fFIBUAuswertungsrubriken.h"
#include "accounting/rubrics/fFIBUAuswertungsuebernahme.h"
#include "accounting/rubrics/fFIBUPlanbetraege.h"
#include "accounting/rubrics/fFIBUZuordnungAuswertungen.h"
#include "fibu/masterdata/clsFIBUKONTENGRUPPEN.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHR.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "platform/Dialogs.h"
#include "platform/WaitIndicator.h"
#include "shell/ContentRegistry.h"

namespace accounting::rubrics {

namespace {

// `fill` receives the finished dialog and the year. It runs before the dialog is shown, so the
// wait indicator covers the loading.
template <class Dialog, class Fill> void showOnOpenYear(QWidget *parent, Fill fill)
{
    const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year = masterdata::currentYear();
    if (!year)
        return;
    platform::ShowBitteWarten();
    Dialog dialog(parent);
    fill(dialog, year);
    // Has to go before ShowModal, which returns only after the user has closed the dialog;
    // otherwise the indicator would stay up all that time.
    platform::HideBitteWarten();
    platform::ShowModal(dialog);
}

} // namespace

void Edit_Auswertungsrubriken(QWidget *parent)
{
    showOnOpenYear<fFIBUAuswertungsrubriken>(parent, [](auto &dialog, const auto &year) {
        dialog.setReadOnly(false);
        dialog.setParentObj(year);
    });
}

void Edit_Planbetraege(QWidget *parent)
{
    showOnOpenYear<fFIBUPlanbetraege>(parent, [](auto &dialog, const auto &year) { dialog.setParentObj(year); });
}

void Zuordnung_Auswertungsrubriken(QWidget *parent)
{
    showOnOpenYear<fFIBUZuordnungAuswertungen>(
        parent, [](auto &dialog, const auto &year) { dialog.setParentObj(year->Kontengruppen(true)); });
}

void Auswertungen_Uebernehmen(QWidget *parent)
{
    // The year only decides whether the dialog opens at all; the dialog itself works on the list
    // of all fiscal years.
    showOnOpenYear<fFIBUAuswertungsuebernahme>(parent, [](auto &dialog, const auto &) {
        dialog.setReadOnly(false);
        dialog.setParentObj(accounts::cashbook::accountingRoot()->ALLE_BUCHUNGSJAHRE());
    });
}

void registerScreens()
{
    shell::registerContent(QStringLiteral("Tavoro.conFIBUAUSWERTUNGEN"), [] { return new conFIBUAUSWERTUNGEN; });
}

} // namespace accounting::rubrics
