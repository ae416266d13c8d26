/*
 * Fills the sample accounting year with a small rubric tree and saves pictures of the rubric
 * windows on it. saveRubricScreens takes the year from sampleAccountingYear, lets sampleRubrics
 * add the rubrics, and then opens each window in a block of its own, so that it is destroyed
 * before the next one is built. The rubrics must be in place before the first picture, because the
 * windows are bound to that same year.
 */
#include "RubricGallery.h"

#include "GalleryShot.h"

#include "SampleAccounting.h"

#include "accounting/rubrics/bapiFIBUAuswertungsrubriken.h"
#include "accounting/rubrics/bapiFIBUPlanbetraege.h"
#include "accounting/rubrics/conFIBUAUSWERTUNGEN.h"
#include "accounting/rubrics/fFIBUAuswertungsrubriken.h"
#include "accounting/rubrics/fFIBUAuswertungsrubrikenAuswahl.h"
#include "accounting/rubrics/fFIBUAuswertungsuebernahme.h"
#include "accounting/rubrics/fFIBUPlanbetraege.h"
#include "accounting/rubrics/fFIBUPlanbetraegeDetails.h"
#include "accounting/rubrics/fFIBUZuordnungAuswertungen.h"
#include "accounting/rubrics/RubricTree.h"
#include "fibu/masterdata/clsFIBUAUSWERTUNGSGRUPPEN.h"
#include "fibu/masterdata/clsFIBUAUSWERTUNGSGRUPPENItem.h"
#include "fibu/masterdata/clsFIBUKONTENGRUPPEN.h"
#include "fibu/masterdata/clsFIBUPLANBETRAEGE.h"
#include "fibu/masterdata/clsFIBUPLANBETRAEGEItem.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHR.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"

#include <QApplication>
#include <QDir>
#include <QTreeWidgetItemIterator>

namespace {

using namespace accounting::rubrics;

// A profit-and-loss tree two levels deep, copied into the budget and the plan/actual trees, with an amount.
void sampleRubrics(clsFIBUApplication &accounting, clsFIBUBUCHUNGSJAHRItem &year)
{
    auto top = year.AuswertungsrubrikenGUV()->Item(1);
    // A first rubric that already counts children means the tree was filled earlier, so a repeated
    // call adds nothing twice.
    if (!top || top->Auswertungsgruppen()->CountAll() > 0)
        return;
    const auto add = [](clsFIBUAUSWERTUNGSGRUPPENItem &parent, const char *name, qint32 typ) {
        auto rubric = parent.AuswertungsrubrikenGUV()->Add(pattern::StatusNew);
        rubric->setART(1);
        // The key is derived from the parent's key and ID, so a parent has to be added and applied
        // before its children, as "Erlöse" is before "Spenden".
        rubric->setKey(parent.GetNextKey(parent.Key(), parent.ID()));
        rubric->setNAME(QString::fromUtf8(name));
        rubric->setTYP(typ);
        rubric->Apply();
        return rubric;
    };
    auto income = add(*top, "Erlöse", RubricGroup);
    add(*income, "Mitgliedsbeiträge", RubricLine);
    add(*income, "Spenden", RubricLine);
    auto costs = add(*top, "Aufwand", RubricGroup);
    add(*costs, "Sportbetrieb", RubricLine);
    // Both copies come after the last add, since a rubric added later would be missing from trees
    // 3 and 4. They run through the accounting object, not the year, which is why the year reloads
    // its groups afterwards.
    accounting.CopyAuswertungsRubrik_AnachB(1, 3);
    accounting.CopyAuswertungsRubrik_AnachB(1, 4);
    year.Reload_Auswertungsgruppen();
}

} // namespace

void saveRubricScreens(clsFIBUApplication &accounting, QWidget *frame, const QString &folder)
{
    const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year = sampleAccountingYear(accounting);
    if (!year)
        return;
    sampleRubrics(accounting, *year);
    {
        fFIBUAuswertungsrubriken dialog(frame);
        dialog.setParentObj(year);
        gallery::saveShot(dialog, folder, "auswertungsrubriken.png");
    }
    {
        fFIBUAuswertungsrubrikenAuswahl chooser(frame);
        chooser.setTyp(1);
        chooser.setParentObj(year);
        gallery::saveShot(chooser, folder, "auswertungsrubrik_auswahl.png");
    }
    {
        fFIBUZuordnungAuswertungen assignment(frame);
        assignment.setParentObj(year->Kontengruppen(true));
        // Picks the last top-level entry: with three entries that is index 2. An empty tree gives
        // index -1, for which Qt returns null, and nothing is selected.
        if (QTreeWidgetItem *none = assignment.Groups()->topLevelItem(assignment.Groups()->topLevelItemCount() - 1))
            assignment.Groups()->setCurrentItem(none);
        gallery::saveShot(assignment, folder, "zuordnung_auswertungen.png");
    }
    {
        fFIBUPlanbetraege amounts(frame);
        amounts.setParentObj(year);
        RubricTree &tree = *amounts.HH()->Tree();
        // The iterator also descends into children, which is needed because the rubric sits below
        // "Erlöse". The text must match the name given in sampleRubrics exactly; if several
        // entries match, the last one ends up current.
        for (QTreeWidgetItemIterator it(&tree); *it; ++it)
            if ((*it)->text(0) == QStringLiteral("Mitgliedsbeiträge"))
                tree.setCurrentItem(*it);
        gallery::saveShot(amounts, folder, "planbetraege.png");
        // Depends on the selection made by the loop above; without a selected rubric there is no
        // planbetrag.png.
        auto rubric = tree.selectedRubric();
        if (rubric) {
            auto list = rubric->Planbetraege();
            auto amount = list->Add(pattern::StatusNew);
            amount->setID_AUSWERTUNGSGRUPPE(rubric->ID());
            amount->setKEY_AUSWERTUNGSGRUPPE(rubric->Key());
            amount->setJAHR(year->JAHR());
            amount->setBETRAG(12500);
            fFIBUPlanbetraegeDetails details(frame);
            details.setParentObj(amount);
            gallery::saveShot(details, folder, "planbetrag.png");
            // The amount gets no Apply here: it only serves the picture, and the dialog is left
            // through its cancel path.
            details.XX_Abbrechen();
        }
    }
    {
        fFIBUAuswertungsuebernahme takeover(frame);
        takeover.setParentObj(accounting.ALLE_BUCHUNGSJAHRE());
        gallery::saveShot(takeover, folder, "auswertungen_uebernehmen.png");
    }
    {
        conFIBUAUSWERTUNGEN list(frame);
        // A plain widget with a parent would be drawn inside the frame; the window flag makes it a
        // top-level window with its own size.
        list.setWindowFlag(Qt::Window);
        list.resize(760, 520);
        list.SetParentObj();
        gallery::saveShot(list, folder, "auswertungen.png");
    }
}
