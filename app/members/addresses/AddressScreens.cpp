#include "members/addresses/AddressScreens.h"

#include "controls/bapiADRGrid.h"
#include "members/addresses/AddressGridActions.h"
#include "members/addresses/conADR.h"
#include "members/addresses/fADR4Spalten.h"
#include "members/addresses/fArbeitsdienstSetzen.h"
#include "members/addresses/fAustritteLoeschen.h"
#include "members/addresses/fMassendatenpflege.h"
#include "members/addresses/fMitgliederBeitrag.h"
#include "members/addresses/fSollHabenListe.h"
#include "members/addresses/fVerbandsmeldung.h"
#include "members/addresses/MemberStatistics.h"
#include "platform/Dialogs.h"
#include "shell/clsDatenbank.h"
#include "shell/ContentRegistry.h"
#include "shell/fMDI.h"
#include "shell/FrameActions.h"

#include <optional>

namespace members::addresses {

namespace {

// A bulk dialog on the frame's club; the program windows and the root's cached lists follow what its run stores.
template <class Dialog> void registerBulkDialog(const char *controlName)
{
    shell::registerFrameAction(QLatin1String(controlName), [](fMDI &frame) {
        if (!frame.ParentObj())
            return;
        Dialog dialog(frame.ParentObj(), &frame);
        platform::ShowModal(dialog);
    });
}

// The frame's club as the printouts take it; none without an open club or spooler.
std::optional<reports::ReportClub> reportClubOf(fMDI &frame)
{
    if (!frame.ParentObj() || !frame.Datenbank() || !frame.Datenbank()->Drucker())
        return std::nullopt;
    return reports::ReportClub{*frame.Datenbank()->Drucker(), *frame.ParentObj()};
}

// A printout dialog on the frame's club; it stays open after printing until the user closes it.
template <class Dialog> void registerPrintDialog(const char *controlName)
{
    shell::registerFrameAction(QLatin1String(controlName), [](fMDI &frame) {
        if (const std::optional<reports::ReportClub> club = reportClubOf(frame)) {
            Dialog dialog(*club, &frame);
            platform::ShowModal(dialog);
        }
    });
}

} // namespace

void registerScreens()
{
    shell::registerContent(QStringLiteral("Tavoro.conADR"), [] { return new conADR; });
    bapiADRGrid::setRecordOpener(&openRecord);
    bapiADRGrid::setActionsInstaller([](bapiADRGrid &grid) { new AddressGridActions(grid); });
    // The control panel's applet of that key, and the frame's menu entries of the bulk dialogs.
    registerBulkDialog<fMassendatenpflege>("MASSENDATENPFLEGE");
    registerBulkDialog<fAustritteLoeschen>("mnuExtrasAustritteLoeschen");
    // The work duty run, on the tab of the action the entry stands for.
    const struct
    {
        const char *menu;
        qint16 action;
        bool obliged;
    } workDutyMenus[] = {
        {"mnuBeitragswesenArbeitsdienstSetzen", 0, false},
        {"mnuBeitragswesenBelastungAD", 2, false},
        {"mnuBeitragswesenArbeitsdienstPflichtSetzen", 1, true},
        {"mnuBeitragswesenArbeitsdienstPflichtBefreien", 1, false},
    };
    for (const auto &entry : workDutyMenus)
        shell::registerFrameAction(QLatin1String(entry.menu), [entry](fMDI &frame) {
            if (frame.ParentObj())
                showWorkDutyRun(entry.action, entry.obliged, &frame);
        });
    registerPrintDialog<fADR4Spalten>("mnuStatistikenADR4Spalten");
    registerPrintDialog<fMitgliederBeitrag>("mnuStatistikenMitgliederBeitrag");
    registerPrintDialog<fSollHabenListe>("mnuStatistikenSollHabenListe");
    registerPrintDialog<fVerbandsmeldung>("mnuExtrasVerbandsmeldung");
    shell::registerFrameAction(QStringLiteral("mnuStatistikenMitglieder"), [](fMDI &frame) {
        if (const std::optional<reports::ReportClub> club = reportClubOf(frame))
            printMemberStatistics(*club, &frame);
    });
    shell::registerFrameAction(QStringLiteral("mnuStatistikenBeitragsvorschau"), [](fMDI &frame) {
        if (const std::optional<reports::ReportClub> club = reportClubOf(frame))
            printDuesPreview(*club, &frame);
    });
}

} // namespace members::addresses
