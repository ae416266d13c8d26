#include "runs/collection/CollectionScreens.h"

#include "tavoro/collection/CollectionBankFile.h"

#include "platform/Dialogs.h"
#include "runs/collection/fBeitragseinzuege.h"
#include "runs/collection/fBeitragseinzugErgebnis.h"
#include "runs/collection/RunCommands.h"
#include "runs/debitpositions/fSollstellungen.h"
#include "runs/dunning/DunningResults.h"
#include "shell/fMDI.h"
#include "shell/FrameActions.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGEItem.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"

namespace runs::collection {

void showCollectionRuns(QWidget *parent)
{
    clsApplication *root = basAllgemein::currentApplication();
    if (!root || !mayMoveMoney(*root))
        return;
    putBookedBankFilesInPlace(*root);
    // Runs an earlier build locked by another run's file can be undone or given their own file again.
    ::collection::unlockRunsWithoutBankFile(*root);
    fBeitragseinzuege list(*root, parent);
    list.setParentObj(root->Beitragseinzug());
    platform::ShowModal(list);
}

void registerScreens()
{
    shell::registerFrameAction(QStringLiteral("mnuBeitragswesenBeitragseinzug"),
                               [](fMDI &frame) { showCollectionRuns(&frame); });
    debitpositions::fSollstellungen::setCollectionRunsOpener(&showCollectionRuns);
    // A dunning run's protocol is what it wrote, so its lines are read anew like after any real run.
    dunning::setResultsOpener(
        [](const std::shared_ptr<clsBEITRAGSEINZUEGEItem> &run, QWidget *parent) { showResults(*run, false, parent); });
}

} // namespace runs::collection
