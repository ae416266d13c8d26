#include "members/MemberTools.h"

#include "members/MV_fAufgaben.h"
#include "members/MV_fProgressbar.h"
#include "members/catalogues/CataloguePages.h"
#include "members/catalogues/CatalogueWindow.h"
#include "members/record/fHistoryGesamt.h"
#include "platform/Dialogs.h"
#include "shell/clsDatenbank.h"
#include "shell/fMDI.h"
#include "shell/FrameActions.h"

namespace members {

void registerFrameActions()
{
    members::catalogues::registerCataloguePages();
    shell::registerFrameAction(QStringLiteral("mnuBeitragswesenBuchungen"), [](fMDI &frame) {
        if (!frame.Datenbank() || !frame.ParentObj())
            return;
        MV_fProgressbar progress(frame.ParentObj(), frame.Datenbank()->Drucker(), &frame);
        progress.setAusdruck(MV_fProgressbar::NichtVerarbeiteteBuchungen);
        platform::ShowModal(progress);
    });
    shell::registerFrameAction(QStringLiteral("mnuExtrasDatenbankBJOVerarbeitet"), [](fMDI &frame) {
        if (!frame.ParentObj())
            return;
        MV_fAufgaben run(frame.ParentObj(), &frame);
        run.Aufgaben(0, 1);
        platform::ShowModal(run);
    });
    // The simple catalogues; every program window reads them anew afterwards.
    const std::pair<const char *, qint32> catalogueMenus[] = {
        {"mnuStammdatenEhrungsarten", members::catalogues::TypEhrungen},
        {"mnuStammdatenBeitragsarten", members::catalogues::TypBeitragsarten},
        {"mnuStammdatenMitgliedsfunktionen", members::catalogues::TypFunktionen},
        {"mnuStammdatenWohngebiete", members::catalogues::TypWohngebiete},
        {"mnuStammdatenKommunikationen", members::catalogues::TypKommunikationen},
        {"mnuStammdatenMerkmale", members::catalogues::TypMerkmale},
        {"mnuStammdatenAnredeTitel", members::catalogues::TypAnreden},
        {"mnuStammdatenTitel", members::catalogues::TypTitel},
    };
    for (const auto &[menu, typ] : catalogueMenus)
        shell::registerFrameAction(QLatin1String(menu), [typ](fMDI &frame) {
            if (!frame.ParentObj())
                return;
            members::catalogues::showCatalogueWindow(typ, &frame);
            frame.Reload();
        });
    shell::registerFrameAction(QStringLiteral("mnuAnsichthistorie"), [](fMDI &frame) {
        if (!frame.ParentObj())
            return;
        fHistoryGesamt history(frame.ParentObj(), frame.Datenbank() ? frame.Datenbank()->Drucker() : nullptr, &frame);
        platform::ShowModal(history);
    });
}

} // namespace members
