/*
 * Carries data from one bookkeeping year to another, or between groups within a year. The public
 * Copy methods for master data name a table and leave the work to copyFrom, which copies inside a
 * unit of work on the target, commits, and then reloads this year. CopyPlanbetraegeHHPI works
 * within this year's database, updating planned amounts that exist and inserting the others
 * through YearRows. CopyAnlagenInsJahr runs the other way round: this year is the source, and its
 * assets are marked as carried once the target has them.
 */
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"

#include "dblayer/clsDbLayer.h"
#include "fibu/lifecycle/MasterDataCopy.h"
#include "fibu/lifecycle/YearRows.h"
#include "fibu/masterdata/clsFIBUPLANBETRAEGEItem.h"
#include "fibu/masterdata/clsFIBUSTEUERSAETZEItem.h"
#include "fibu/posting/AccountBalance.h"
#include "fibu/posting/clsFIBUANLAGENItem.h"
#include "fibu/root/basAllgemein.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHR.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "pattern/DataContext.h"
#include "pattern/RowMarks.h"
#include "pattern/TableLayout.h"
#include "pattern/UnitOfWork.h"
#include "platform/Clock.h"

// Pulls one master table from Quelle into this year. It returns nothing: a missing source, the
// year itself as source or a closed database ends the call without a message from here, and
// callers cannot tell from the call whether rows were copied.
void clsFIBUBUCHUNGSJAHRItem::copyFrom(clsFIBUBUCHUNGSJAHRItem *Quelle, fibu::MasterTable copied,
                                       const QString &routine)
{
    if (!Quelle || Quelle == this)
        return;
    clsDbLayer *source = Quelle->myDbLayer();
    clsDbLayer *target = myDbLayer();
    if (!source || !source->IsOpen() || !target || !target->IsOpen())
        return;
    fibu::MasterCopyOptions options;
    // The new year's running budget is the coming-year budget planned in the source year.
    options.budgetMovesOn = true;
    options.user = QStringLiteral("IMPORT");
    // The cost groups are copied for this year's client and under the user set above; for the
    // other tables that user is emptied again and no client is given.
    if (copied == fibu::MasterTable::Kostengruppen)
        options.clientId = ID_MANDANT();
    else
        options.user.clear();
    pattern::UnitOfWork work(fibu::masterContext(), target);
    // The steps are chained so that nothing is copied unless the unit has begun. A failure here or
    // in the link step below leaves the method before the commit and before the reload.
    if (!work.begun() || !fibu::copyMasterData(*target, *source, copied, options, layout().itemClass, routine))
        return;
    // The accounts take their links to the rubrics with the rubrics, as the source's accounts of the same number
    // have them: the chart is copied first, when the new year has none of the source's rubrics to link to yet.
    if (copied == fibu::MasterTable::Auswertungen &&
        !fibu::updateAccountRubrics(*target, *source, layout().itemClass, routine))
        return;
    if (!work.commit())
        return;
    // These three tables bear on the tax accounts, so the refresh follows whichever of them was
    // copied last. It runs after the commit and thus works on the copied rows.
    if (copied == fibu::MasterTable::Steuersaetze || copied == fibu::MasterTable::Steuerfestkonten ||
        copied == fibu::MasterTable::Kontenrahmen)
        clsFIBUSTEUERSAETZEItem::RefreshTaxAccounts(*target);
    // What this year kept of the copied tables is gone; its lists read them again. Lists held elsewhere still work
    // in the open database.
    Reload();
}

void clsFIBUBUCHUNGSJAHRItem::CopyKontenrahmen(clsFIBUBUCHUNGSJAHRItem *Quelle)
{
    copyFrom(Quelle, fibu::MasterTable::Kontenrahmen, QStringLiteral("CopyKontenrahmen"));
}

void clsFIBUBUCHUNGSJAHRItem::CopyKostengruppen(clsFIBUBUCHUNGSJAHRItem *Quelle)
{
    copyFrom(Quelle, fibu::MasterTable::Kostengruppen, QStringLiteral("CopyKostengruppen"));
}

void clsFIBUBUCHUNGSJAHRItem::CopySteuersaetze(clsFIBUBUCHUNGSJAHRItem *Quelle)
{
    copyFrom(Quelle, fibu::MasterTable::Steuersaetze, QStringLiteral("CopySteuersaetze"));
}

void clsFIBUBUCHUNGSJAHRItem::CopyFestkonten(clsFIBUBUCHUNGSJAHRItem *Quelle)
{
    copyFrom(Quelle, fibu::MasterTable::Steuerfestkonten, QStringLiteral("CopyFestkonten"));
}

void clsFIBUBUCHUNGSJAHRItem::CopyAuswertungsgruppen(clsFIBUBUCHUNGSJAHRItem *Quelle)
{
    copyFrom(Quelle, fibu::MasterTable::Auswertungen, QStringLiteral("CopyAuswertungsgruppen"));
}

void clsFIBUBUCHUNGSJAHRItem::CopyBuchtexte(clsFIBUBUCHUNGSJAHRItem *Quelle)
{
    copyFrom(Quelle, fibu::MasterTable::Buchungsvorlagen, QStringLiteral("CopyBuchtexte"));
}

// Takes the planned amounts of groups with ART 3 over to the groups with ART 4 at the same place
// in the tree. It returns true only if at least one amount found its counterpart and the commit
// succeeded.
bool clsFIBUBUCHUNGSJAHRItem::CopyPlanbetraegeHHPI()
{
    const QString routine = QStringLiteral("CopyPlanbetraegeHHPI");
    clsDbLayer *layer = myDbLayer();
    if (!layer || !layer->IsOpen())
        return false;
    const DBRecordsetPtr amounts = layer->OpenRecordset(
        QStringLiteral("SELECT R.KEY, P.JAHR, P.BETRAG FROM PLANBETRAEGE P INNER JOIN AUSWERTUNGSGRUPPEN R ON "
                       "R.ID = P.ID_AUSWERTUNGSGRUPPE WHERE R.ART = 3 AND R.ID_ID > 0 ORDER BY R.KEY, P.JAHR"),
        {}, layout().itemClass, routine);
    if (!amounts)
        return false;
    pattern::UnitOfWork copy(fibu::masterContext(), layer);
    if (!copy.begun())
        return false;
    fibu::YearRows rows(*layer, layout().itemClass, routine);
    const pattern::TableLayout &planned = clsFIBUPLANBETRAEGEItem::tableLayout();
    int taken = 0;
    for (; !amounts->Eof(); amounts->MoveNext()) {
        // The counterpart's key differs in its first character only: 30512 becomes 40512.
        const QString key = QLatin1Char('4') + amounts->Value(0).toString().mid(1);
        const DBRecordsetPtr twin =
            layer->OpenRecordset(QStringLiteral("SELECT ID FROM AUSWERTUNGSGRUPPEN WHERE ART = 4 AND KEY = ?"), {key},
                                 layout().itemClass, routine);
        if (!twin)
            return false;
        // A group without a counterpart is no error; its amount is skipped and does not count as
        // taken.
        if (twin->RecordCount() == 0)
            continue;
        // Counts amounts, not groups, and does so before the write, so updated and inserted
        // amounts count alike. A group with amounts for three years adds 3.
        ++taken;
        const QVariant rubric = twin->Value(0);
        // A planned amount copied over one that stands is stamped as a save of it would be.
        if (!pattern::updateStamped(fibu::masterContext(), planned,
                                    {.set = QStringLiteral("BETRAG = ?1"),
                                     .where = QStringLiteral("ID_AUSWERTUNGSGRUPPE = ?2 AND JAHR = ?3")},
                                    {amounts->Value(2), rubric, amounts->Value(1)}, layout().itemClass, routine, layer))
            return false;
        // The count must be read straight after the update, before another statement runs on this
        // layer. A value above 0 means the group already had an amount for that year; with 0 the
        // row is inserted below.
        if (layer->RecordsAffected() > 0)
            continue;
        // Sized to the full layout because add looks values up by column index. Columns left null
        // here keep the defaults of a new item.
        std::vector<QVariant> values(planned.columns.size());
        values[clsFIBUPLANBETRAEGEItem::Col_ID_AUSWERTUNGSGRUPPE] = rubric;
        values[clsFIBUPLANBETRAEGEItem::Col_KEY_AUSWERTUNGSGRUPPE] = key;
        values[clsFIBUPLANBETRAEGEItem::Col_JAHR] = amounts->Value(1);
        values[clsFIBUPLANBETRAEGEItem::Col_BETRAG] = amounts->Value(2);
        if (rows.add(planned, values.data()) < 1)
            return false;
    }
    // Nothing to take over is no take-over: the window must not report one.
    if (taken == 0) {
        reportError(QStringLiteral("Es wurden keine Planbeträge übernommen: Keine Gruppe des Haushaltsplans mit "
                                   "Planbeträgen hat eine Gruppe an derselben Stelle im Plan-IST-Vergleich."),
                    routine);
        return false;
    }
    if (!copy.commit())
        return false;
    // The groups are read again only after the commit, so that they show the amounts just taken
    // over.
    Reload_Auswertungsgruppen();
    return true;
}

// Copies this year's assets into the year of the same client whose number, written as text, equals
// Zieljahr. False does not always mean that the target is without the assets, since the marking
// that follows the copy can fail on its own.
bool clsFIBUBUCHUNGSJAHRItem::CopyAnlagenInsJahr(const QString &Zieljahr)
{
    const QString routine = QStringLiteral("CopyAnlagenInsJahr");
    clsFIBUApplication *application = fibu::root();
    const std::shared_ptr<clsFIBUMANDANTENItem> client = application ? application->MyMandant() : nullptr;
    const std::shared_ptr<clsFIBUBUCHUNGSJAHR> years = client ? client->Buchungsjahre() : nullptr;
    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> target;
    // Items are counted from 1, and the search stops at the first match. The year is compared as
    // plain text, so "2024" matches 2024 while " 2024" does not.
    for (qint32 i = 1; years && !target && i <= years->CountAll(); ++i) {
        const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year = years->Item(i);
        if (year && QString::number(year->JAHR()) == Zieljahr)
            target = year;
    }
    if (!target || target.get() == this)
        return false;
    clsDbLayer *source = myDbLayer();
    clsDbLayer *targetLayer = target->myDbLayer();
    if (!source || !source->IsOpen() || !targetLayer || !targetLayer->IsOpen())
        return false;
    // Opened before the copy so that it covers both the copy and the marking; the last line draws
    // the result from it.
    pattern::ErrorScope scope(fibu::masterContext());
    QVariantList carried;
    const bool copied = fibu::copyAssets(*targetLayer, *source, layout().itemClass, routine, &carried);
    // Runs whether or not the copy succeeded, so the target's asset list reflects what its
    // database holds in either case.
    target->Reload_Anlagenbuchhaltung();
    if (!copied)
        return false;
    // The source's assets are marked once the target holds them; the marks are the register's, a failure to set
    // them is reported but takes nothing back.
    if (!carried.isEmpty()) {
        // A unit of its own on the source database, as the marks are written there and not in the
        // target. With no carried assets it is never begun, which also keeps the IN list below
        // from being empty.
        pattern::UnitOfWork marks(fibu::masterContext(), source);
        if (!marks.begun())
            return false;
        QList<qint32> ids;
        for (const QVariant &id : std::as_const(carried))
            ids << id.toInt();
        QVariantList values;
        // placeholders supplies the text for the IN list and fills values with the matching IDs,
        // so both must go into the same mark.
        const QString in = fibu::placeholders(ids, values);
        const pattern::RowMark mark{.column = clsFIBUANLAGENItem::Col_KZUEBERTRAGEN,
                                    .value = true,
                                    .where = QStringLiteral("ID IN (%1)").arg(in),
                                    .values = values,
                                    .layer = source};
        pattern::markRows(fibu::masterContext(), clsFIBUANLAGENItem::tableLayout(), mark, layout().itemClass, routine);
        if (!marks.commit())
            return false;
        Reload_Anlagenbuchhaltung();
    }
    return !scope.failed();
}
