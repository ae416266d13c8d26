/*
 * Binds the frame's menu keys to handlers that open the windows of the member side. Each handler
 * receives the frame at the click and reads the member root from it then, so it follows whichever
 * club is open; without a root it does nothing. Dialogs created here are local objects shown
 * modally, so they live exactly until ShowModal returns. Whatever a dialog needs from the root or
 * the frame is handed over before that call.
 */
#include "members/MemberTools.h"

#include "members/catalogues/CataloguePages.h"
#include "members/catalogues/CatalogueWindow.h"
#include "members/catalogues/fBSFortschreibung.h"
#include "members/catalogues/fSTAMMVorbelegung.h"
#include "members/MemberRights.h"
#include "members/MV_fAufgaben.h"
#include "members/MV_fProgressbar.h"
#include "members/record/fHistoryGesamt.h"
#include "platform/Dialogs.h"
#include "shell/clsDatenbank.h"
#include "shell/fMDI.h"
#include "shell/FrameActions.h"
#include "tavoro/core/clsApplication.h"

namespace members {

void registerFrameActions()
{
    // Comes first, so that the pages are registered before a menu command can ask for a catalogue
    // window.
    members::catalogues::registerCataloguePages();
    shell::registerFrameAction(QStringLiteral("mnuBeitragswesenBuchungen"), [](fMDI &frame) {
        if (!frame.Datenbank() || !frame.ParentObj())
            return;
        // The window's timer already runs from this constructor, but its tick is delivered by the
        // event loop inside ShowModal. The printout number set in between is therefore in place
        // when the work starts.
        MV_fProgressbar progress(frame.ParentObj(), frame.Datenbank()->Drucker(), &frame);
        progress.setAusdruck(MV_fProgressbar::NichtVerarbeiteteBuchungen);
        platform::ShowModal(progress);
    });
    shell::registerFrameAction(QStringLiteral("mnuExtrasDatenbankBJOVerarbeitet"), [](fMDI &frame) {
        // Marking the members' bookings processed changes their accounts, as the account sheet's command does.
        if (!frame.ParentObj() || !members::mayChange(members::RechtAdresseAendern))
            return;
        // The right has to be tested before this window exists: it starts its run by itself, and
        // the user cannot close it while it works.
        MV_fAufgaben run(frame.ParentObj(), &frame);
        run.Aufgaben(0, 1);
        platform::ShowModal(run);
    });
    // The catalogues; the program windows and the root's cached lists follow what they store.
    const std::pair<const char *, qint32> catalogueMenus[] = {
        {"mnuStammdatenEhrungsarten", members::catalogues::TypEhrungen},
        {"mnuStammdatenBeitragsarten", members::catalogues::TypBeitragsarten},
        {"mnuStammdatenMitgliedsfunktionen", members::catalogues::TypFunktionen},
        {"mnuStammdatenWohngebiete", members::catalogues::TypWohngebiete},
        {"mnuStammdatenKommunikationen", members::catalogues::TypKommunikationen},
        {"mnuStammdatenMerkmale", members::catalogues::TypMerkmale},
        {"mnuStammdatenAnredeTitel", members::catalogues::TypAnreden},
        {"mnuStammdatenTitel", members::catalogues::TypTitel},
        {"mnuStammdatenSonstigeBeitragsschluesselPflege", members::catalogues::TypBeitragsschluessel},
        {"mnuStammdatenSonstigeAbteilungen", members::catalogues::TypAbteilungen},
        {"mnuStammdatenBankdaten", members::catalogues::TypBankdaten},
    };
    // The handler outlives this loop, so it keeps its own copy of the catalogue number. The copy
    // gets a new name because a lambda could not capture a structured binding directly before
    // C++20. The menu "mnuStammdatenTitel", for example, opens the window with TypTitel.
    for (const auto &[menu, catalogue] : catalogueMenus)
        shell::registerFrameAction(QLatin1String(menu), [typ = catalogue](fMDI &frame) {
            if (!frame.ParentObj())
                return;
            members::catalogues::showCatalogueWindow(typ, &frame);
        });
    shell::registerFrameAction(QStringLiteral("mnuStammdatenPLZ"), [](fMDI &frame) {
        if (frame.ParentObj())
            members::catalogues::showCatalogueWindow(members::catalogues::TypPLZ, &frame);
    });
    shell::registerFrameAction(QStringLiteral("mnuStammdatenSonstigeBeitragsschluesselFortschreibung"),
                               [](fMDI &frame) {
                                   if (!frame.ParentObj())
                                       return;
                                   members::catalogues::fBSFortschreibung dialog(&frame);
                                   // The dialog works on the root's progression object, not on the
                                   // root itself, and must have it before it is shown.
                                   dialog.setParentObj(frame.ParentObj()->BSFortschreibung());
                                   platform::ShowModal(dialog);
                               });
    shell::registerFrameAction(QStringLiteral("mnuStammdatenVorbelegungen"), [](fMDI &frame) {
        if (!frame.ParentObj())
            return;
        members::catalogues::showDefaultValues(&frame);
    });
    shell::registerFrameAction(QStringLiteral("mnuAnsichthistorie"), [](fMDI &frame) {
        if (!frame.ParentObj())
            return;
        // Unlike the list of unprocessed bookings, the history also opens without a database; it
        // then gets a null spooler.
        fHistoryGesamt history(frame.ParentObj(), frame.Datenbank() ? frame.Datenbank()->Drucker() : nullptr, &frame);
        platform::ShowModal(history);
    });
}

} // namespace members
