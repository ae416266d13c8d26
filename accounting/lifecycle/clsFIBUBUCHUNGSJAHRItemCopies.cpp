#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"

#include "dblayer/clsDbLayer.h"
#include "fibu/lifecycle/MasterDataCopy.h"
#include "fibu/masterdata/clsFIBUSTEUERSAETZEItem.h"

void clsFIBUBUCHUNGSJAHRItem::copyFrom(clsFIBUBUCHUNGSJAHRItem *Quelle, fibu::MasterTable copied, const QString &routine)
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
    if (copied == fibu::MasterTable::Kostengruppen)
        options.clientId = ID_MANDANT();
    else
        options.user.clear();
    if (!fibu::copyMasterData(*target, *source, copied, options, layout().itemClass, routine))
        return;
    if (copied == fibu::MasterTable::Steuersaetze || copied == fibu::MasterTable::Steuerfestkonten ||
        copied == fibu::MasterTable::Kontenrahmen)
        clsFIBUSTEUERSAETZEItem::RefreshTaxAccounts(*target);
    // What this year held of the copied tables is gone; the lists read it again.
    Terminate();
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
