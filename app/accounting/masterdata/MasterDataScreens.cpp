/*
 * Opens the four master-data windows of the accounting and hooks them to the frame's menu. The
 * Edit_ functions share openOnYear, which fetches the current fiscal year, builds the window,
 * hands it its data and shows it modally. They differ only in the window type and in what their
 * lambda takes from the year. registerScreens has to run before the menu entries can reach them.
 */
#include "accounting/masterdata/MasterDataScreens.h"

#include "accounting/masterdata/fFIBUBuchungstexte.h"
#include "accounting/masterdata/fFIBUKostengruppenGrid.h"
#include "accounting/masterdata/fFIBUSteuerFestkontenGrid.h"
#include "accounting/masterdata/fFIBUSteuersaetze.h"
#include "accounting/masterdata/MasterData.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "platform/Dialogs.h"
#include "shell/fMDI.h"
#include "shell/FrameActions.h"

namespace accounting::masterdata {

namespace {

using YearPtr = std::shared_ptr<clsFIBUBUCHUNGSJAHRItem>;

// The window on what `rows` takes of the current year, when there is one. Anyone may look; every save and deletion
// in the window asks for the master-data right.
template <class Window, class Rows> void openOnYear(QWidget *parent, Rows rows)
{
    // The shared pointer keeps the year alive until the modal window has closed, because
    // openOnYear returns only then.
    const auto year = currentYear();
    if (!year)
        return;
    Window window(parent);
    window.setParentObj(rows(year));
    platform::ShowModal(window);
}

} // namespace

void Edit_Steuersaetze(QWidget *parent)
{
    openOnYear<fFIBUSteuersaetze>(parent, [](const YearPtr &year) { return year->Steuersaetze(); });
}

void Edit_Festkonten(QWidget *parent)
{
    openOnYear<fFIBUSteuerFestkontenGrid>(parent, [](const YearPtr &year) { return year->Festkonten(); });
}

void Edit_Buchungstexte(QWidget *parent)
{
    openOnYear<fFIBUBuchungstexte>(parent, [](const YearPtr &year) { return year->Buchungstexte(); });
}

void Edit_Kostengruppen(QWidget *parent)
{
    // This window works on the year itself, so the lambda passes it through instead of picking a
    // collection.
    openOnYear<fFIBUKostengruppenGrid>(parent, [](const YearPtr &year) { return year; });
}

void registerScreens()
{
    const struct
    {
        const char *menu;
        void (*open)(QWidget *);
    } entries[] = {{"mnuFIBUStammdatenSteuersaetze", Edit_Steuersaetze},
                   {"mnuFIBUStammdatenFestkonten", Edit_Festkonten},
                   {"mnuFIBUStammdatenBuchungstexte", Edit_Buchungstexte},
                   {"mnuFIBUStammdatenKostengruppen", Edit_Kostengruppen}};
    // The function pointer is copied into the lambda because the entries array is gone once
    // registerScreens returns.
    for (const auto &entry : entries)
        shell::registerFrameAction(QLatin1String(entry.menu), [open = entry.open](fMDI &frame) { open(&frame); });
}

} // namespace accounting::masterdata
