#include "members/MemberTools.h"

#include "members/MV_fAufgaben.h"
#include "members/MV_fProgressbar.h"
#include "members/record/fHistoryGesamt.h"
#include "platform/Dialogs.h"
#include "shell/clsDatenbank.h"
#include "shell/fMDI.h"
#include "shell/FrameActions.h"

namespace members {

void registerFrameActions()
{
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
    shell::registerFrameAction(QStringLiteral("mnuAnsichthistorie"), [](fMDI &frame) {
        if (!frame.ParentObj())
            return;
        fHistoryGesamt history(frame.ParentObj(), frame.Datenbank() ? frame.Datenbank()->Drucker() : nullptr, &frame);
        platform::ShowModal(history);
    });
}

} // namespace members
