/*
 * Ties the dunning menu command to its list window; while the frame has no ParentObj() the command
 * does nothing.
 */
#include "runs/dunning/DunningScreens.h"

#include "runs/dunning/fMahnlaeufe.h"
#include "shell/fMDI.h"
#include "shell/FrameActions.h"

namespace runs::dunning {

void registerScreens()
{
    shell::registerFrameAction(QStringLiteral("mnuBeitragswesenMahnwesenMahnlauf"), [](fMDI &frame) {
        if (frame.ParentObj())
            showDunningRuns(&frame);
    });
}

} // namespace runs::dunning
