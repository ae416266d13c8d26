#include "runs/collection/CollectionScreens.h"

#include "platform/Dialogs.h"
#include "runs/collection/RunCommands.h"
#include "runs/collection/fBeitragseinzuege.h"
#include "shell/FrameActions.h"
#include "shell/fMDI.h"
#include "tavoro/core/clsApplication.h"

namespace runs::collection {

void registerScreens()
{
    shell::registerFrameAction(QStringLiteral("mnuBeitragswesenBeitragseinzug"), [](fMDI &frame) {
        clsApplication *root = frame.ParentObj();
        if (!root || !mayMoveMoney(*root))
            return;
        fBeitragseinzuege list(*root, &frame);
        list.setParentObj(root->Beitragseinzug());
        platform::ShowModal(list);
    });
}

} // namespace runs::collection
