/*
 * Copies master data from one year's database into another. The thin GlobalCopy methods each
 * choose a table and its options and pass them through one helper to fibu::copyMasterData,
 * reporting the outcome as a bool. AuswertungenUebernehmen builds on two of these methods to take
 * over another year's evaluations in a single unit of work, and reloads the target's lists only
 * after the commit. The tax account refresh stands apart and works on one database alone.
 */
#include "fibu/root/clsFIBUApplication.h"

#include "fibu/lifecycle/MasterDataCopy.h"
#include "fibu/masterdata/clsFIBUSTEUERSAETZEItem.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "pattern/UnitOfWork.h"

namespace {

const QString applicationCopiesClass = QStringLiteral("clsFIBUApplication");

// Turns the callers' pointers into the references copyMasterData takes; a null target or source
// ends in false before anything is read or written.
bool applicationCopy(clsDbLayer *Ziel, clsDbLayer *Quelle, fibu::MasterTable table,
                     const fibu::MasterCopyOptions &options, const QString &routine)
{
    if (!Ziel || !Quelle)
        return false;
    return fibu::copyMasterData(*Ziel, *Quelle, table, options, applicationCopiesClass, routine);
}

} // namespace

bool clsFIBUApplication::GlobalCopyKontenrahmen(clsDbLayer *Ziel, clsDbLayer *Quelle, bool mitEtat)
{
    fibu::MasterCopyOptions options;
    // The budget choice applies to this table alone; the copies that pass empty braces run with
    // the default options.
    options.budget = mitEtat;
    return applicationCopy(Ziel, Quelle, fibu::MasterTable::Kontenrahmen, options,
                           QStringLiteral("GlobalCopyKontenrahmen"));
}

bool clsFIBUApplication::GlobalCopySteuersaetze(clsDbLayer *Ziel, clsDbLayer *Quelle)
{
    return applicationCopy(Ziel, Quelle, fibu::MasterTable::Steuersaetze, {}, QStringLiteral("GlobalCopySteuersaetze"));
}

bool clsFIBUApplication::GlobalCopySteuerfestkonten(clsDbLayer *Ziel, clsDbLayer *Quelle)
{
    return applicationCopy(Ziel, Quelle, fibu::MasterTable::Steuerfestkonten, {},
                           QStringLiteral("GlobalCopySteuerfestkonten"));
}

bool clsFIBUApplication::GlobalCopyAuswertungen(clsDbLayer *Ziel, clsDbLayer *Quelle)
{
    return applicationCopy(Ziel, Quelle, fibu::MasterTable::Auswertungen, {}, QStringLiteral("GlobalCopyAuswertungen"));
}

bool clsFIBUApplication::GlobalCopyBuchungsvorlagen(clsDbLayer *Ziel, clsDbLayer *Quelle)
{
    return applicationCopy(Ziel, Quelle, fibu::MasterTable::Buchungsvorlagen, {},
                           QStringLiteral("GlobalCopyBuchungsvorlagen"));
}

bool clsFIBUApplication::GlobalCopyKostengruppen(clsDbLayer *Ziel, clsDbLayer *Quelle, qint32 mandantId)
{
    fibu::MasterCopyOptions options;
    // The client ID travels in the options, as this is the one copy here that is told which client
    // it is for.
    options.clientId = mandantId;
    return applicationCopy(Ziel, Quelle, fibu::MasterTable::Kostengruppen, options,
                           QStringLiteral("GlobalCopyKostengruppen"));
}

bool clsFIBUApplication::GlobalUpdateKontenrahmenAuswertungen(clsDbLayer *Ziel, clsDbLayer *Quelle)
{
    if (!Ziel || !Quelle)
        return false;
    return fibu::updateAccountRubrics(*Ziel, *Quelle, applicationCopiesClass,
                                      QStringLiteral("GlobalUpdateKontenrahmenAuswertungen"));
}

bool clsFIBUApplication::AuswertungenUebernehmen(clsFIBUBUCHUNGSJAHRItem &Ziel, clsFIBUBUCHUNGSJAHRItem &Quelle)
{
    const QString routine = QStringLiteral("AuswertungenUebernehmen");
    // Compares IDs rather than addresses, so two item objects standing for the same year are
    // caught as well.
    if (Ziel.ID() == Quelle.ID()) {
        reportError(QStringLiteral("Das geöffnete Buchungsjahr kann seine Auswertungen nicht von sich selbst "
                                   "übernehmen. Bitte wählen Sie ein anderes Buchungsjahr."),
                    routine);
        return false;
    }
    clsDbLayer *target = Ziel.myDbLayer();
    clsDbLayer *source = Quelle.myDbLayer();
    pattern::DataContext *context = Ziel.yearContext();
    if (!target || !source || !context) {
        reportError(QStringLiteral("Die Datenbank eines der beiden Buchungsjahre konnte nicht geöffnet werden."),
                    routine);
        return false;
    }
    // The unit spans the target only, because the source is just read from. Both steps below must
    // lie inside it, so that new rubrics are not committed without the account links that belong
    // to them.
    pattern::UnitOfWork work(*context, target);
    if (!work.begun())
        return false;
    // The order matters: the accounts can be linked only to rubrics that are already in the
    // target. If the copy fails, the link step is not run at all.
    if (!GlobalCopyAuswertungen(target, source) || !GlobalUpdateKontenrahmenAuswertungen(target, source)) {
        work.rollback();
        reportError(QStringLiteral("Die Auswertungen wurden nicht übernommen; das Buchungsjahr ist unverändert."),
                    routine);
        return false;
    }
    if (!work.commit())
        return false;
    // Reloading before the commit could fill the lists with rows that a failed commit would not
    // keep.
    Ziel.Reload_Kontenrahmen();
    Ziel.Reload_Auswertungsgruppen();
    return true;
}

void clsFIBUApplication::GlobalUpdateSteuerschluesselKonten(clsDbLayer *myDbLayer)
{
    if (myDbLayer)
        clsFIBUSTEUERSAETZEItem::RefreshTaxAccounts(*myDbLayer);
}
