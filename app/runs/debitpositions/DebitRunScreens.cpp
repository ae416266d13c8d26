/*
 * Connects a menu command of the frame to the debit-position runs; the handler tests ParentObj at
 * each call, not at registration.
 */
#include "runs/debitpositions/DebitRunScreens.h"

#include "runs/debitpositions/fSollstellungen.h"
#include "shell/fMDI.h"
#include "shell/FrameActions.h"

namespace runs::debitpositions {

void registerScreens()
{
    shell::registerFrameAction(QStringLiteral("mnuBeitragswesenSollstellung"), [](fMDI &frame) {
        if (frame.ParentObj())
            showDebitPositionRuns(&frame);
    });
}

} // namespace runs::debitpositions
