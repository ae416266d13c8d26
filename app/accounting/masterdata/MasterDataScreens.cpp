#include "accounting/masterdata/MasterDataScreens.h"

#include "accounting/masterdata/fFIBUBuchungstexte.h"
#include "accounting/masterdata/fFIBUKostengruppenGrid.h"
#include "accounting/masterdata/fFIBUSteuerFestkontenGrid.h"
#include "accounting/masterdata/fFIBUSteuersaetze.h"
#include "accounting/masterdata/MasterData.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "platform/Dialogs.h"
#include "shell/FrameActions.h"
#include "shell/fMDI.h"

namespace accounting::masterdata {

namespace {

// The current year, when there is one and the user may change master data.
std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> openableYear()
{
    const auto year = currentYear();
    return year && mayChangeMasterData() ? year : nullptr;
}

} // namespace

void Edit_Steuersaetze(QWidget *parent)
{
    const auto year = openableYear();
    if (!year)
        return;
    fFIBUSteuersaetze window(parent);
    window.setParentObj(year->Steuersaetze());
    platform::ShowModal(window);
}

void Edit_Festkonten(QWidget *parent)
{
    const auto year = openableYear();
    if (!year)
        return;
    fFIBUSteuerFestkontenGrid window(parent);
    window.setParentObj(year->Festkonten());
    platform::ShowModal(window);
}

void Edit_Buchungstexte(QWidget *parent)
{
    const auto year = openableYear();
    if (!year)
        return;
    fFIBUBuchungstexte window(parent);
    window.setParentObj(year->Buchungstexte());
    platform::ShowModal(window);
}

void Edit_Kostengruppen(QWidget *parent)
{
    const auto year = openableYear();
    if (!year)
        return;
    fFIBUKostengruppenGrid window(parent);
    window.setParentObj(year);
    platform::ShowModal(window);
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
    for (const auto &entry : entries)
        shell::registerFrameAction(QLatin1String(entry.menu), [open = entry.open](fMDI &frame) { open(&frame); });
}

} // namespace accounting::masterdata
