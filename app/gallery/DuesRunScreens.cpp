/*
 * Takes a debit run and then a dunning run from the filled dialog to the executed state, saving a
 * picture at each stage. Both are new entries in the club's own collections, and each dialog works
 * on the same run object that is executed afterwards. Pictures and executions alternate, so moving
 * a call changes what a later window shows.
 */
#include "DuesRunScreens.h"

#include "GalleryShot.h"

#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "runs/debitpositions/bapiSOLLSTELLUNG.h"
#include "runs/debitpositions/fSollstellung.h"
#include "runs/debitpositions/fSollstellungen.h"
#include "runs/debitpositions/fSollstellungErgebnis.h"
#include "runs/dunning/fMahnlaeufe.h"
#include "runs/dunning/fMahnlauf.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGE.h"
#include "tavoro/collection/clsBEITRAGSEINZUG.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/dues/clsSOLLSTELLUNGEN.h"

#include <QApplication>
#include <QDir>

namespace {} // namespace

void saveDuesRunScreens(clsApplication &root, QWidget *frame, const QString &folder)
{
    using namespace runs::debitpositions;
    const auto runs = root.Sollstellungen();
    const auto run = runs->Add(pattern::StatusNew);
    // One value serves as debit date, booking date and, further down, as the dunning run's due
    // date limit, so both runs refer to the same day.
    const QDateTime today = conv::dateTime(platform::today());
    run->setSollstellungDatum(today);
    run->setBuchungsDatum(today);
    run->setERHEBUNGSJAHR(QString::number(today.date().year()));
    run->setKZAUTOBS(true);
    run->setSELEKTIONSTYP(1);
    run->setBeschreibung(QStringLiteral("Jahresbeiträge"));
    {
        fSollstellung dialog(frame);
        dialog.setParentObj(run);
        gallery::saveShot(dialog, folder, "sollstellung.png");
        // Has to happen while the dialog still exists and before the first execution below.
        dialog.panel()->DataToBapi();
    }
    // The run is executed twice: with true before the result window is pictured, and with false
    // before the list of runs is.
    run->Execute(nullptr, true);
    {
        fSollstellungErgebnis results(frame);
        results.setParentObj(run);
        gallery::saveShot(results, folder, "sollstellung-ergebnis.png");
    }
    run->Execute(nullptr, false);
    fSollstellungen list(frame);
    list.setParentObj(runs);
    gallery::saveShot(list, folder, "sollstellungen.png");

    const auto dunningRuns = root.Beitragseinzug()->Mahnlaeufe();
    const auto dunning = dunningRuns->Add(pattern::StatusNew);
    // Dunning runs use the item type of the collection runs, so ART has to mark this one as a
    // dunning run.
    dunning->setART(clsBEITRAGSEINZUEGEItem::Mahnlauf);
    dunning->setSELEKTIONSTYP(1);
    dunning->setOPOSDATUM(today);
    dunning->setMAHNBETRAG(5);
    {
        runs::dunning::fMahnlauf dialog(frame);
        dialog.setParentObj(dunning);
        gallery::saveShot(dialog, folder, "mahnlauf.png");
    }
    dunning->Execute(nullptr, false);
    {
        // A second dialog is built on the same run after its execution, so it is filled from the
        // executed state instead of keeping what the first one showed.
        runs::dunning::fMahnlauf dialog(frame);
        dialog.setParentObj(dunning);
        gallery::saveShot(dialog, folder, "mahnlauf-ausgefuehrt.png");
    }
    runs::dunning::fMahnlaeufe dunningList(frame);
    dunningList.setParentObj(dunningRuns);
    gallery::saveShot(dunningList, folder, "mahnlaeufe.png");
}
