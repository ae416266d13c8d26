#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"

#include "fibu/lifecycle/CutShortYears.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHR.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "pattern/DataContext.h"
#include "platform/HeldFolder.h"
#include "platform/WorkPoints.h"

namespace {

// The areas of a take-over in the order they are copied: cost groups before the chart of accounts that names them.
struct TakeOverArea
{
    const char *name;
    void (clsFIBUBUCHUNGSJAHRItem::*copy)(clsFIBUBUCHUNGSJAHRItem *);
};

const TakeOverArea takeOverAreas[] = {
    {"Kostengruppen", &clsFIBUBUCHUNGSJAHRItem::CopyKostengruppen},
    {"Kontenrahmen", &clsFIBUBUCHUNGSJAHRItem::CopyKontenrahmen},
    {"Steuersaetze", &clsFIBUBUCHUNGSJAHRItem::CopySteuersaetze},
    {"Festkonten", &clsFIBUBUCHUNGSJAHRItem::CopyFestkonten},
    {"Auswertungsgruppen", &clsFIBUBUCHUNGSJAHRItem::CopyAuswertungsgruppen},
    {"Buchungstexte", &clsFIBUBUCHUNGSJAHRItem::CopyBuchtexte},
};

} // namespace

void clsFIBUBUCHUNGSJAHRItem::copyAreas(clsFIBUBUCHUNGSJAHRItem *Quelle, const QStringList &areas)
{
    for (const TakeOverArea &area : takeOverAreas) {
        if (!areas.contains(QLatin1String(area.name)))
            continue;
        (this->*area.copy)(Quelle);
        platform::atWorkPoint(QStringLiteral("take-over: ") + QLatin1String(area.name));
    }
}

void clsFIBUBUCHUNGSJAHRItem::TakeOver(clsFIBUBUCHUNGSJAHRItem *Quelle, const QStringList &areas)
{
    if (!Quelle || Quelle == this)
        return;
    const std::shared_ptr<clsFIBUMANDANTENItem> client = GetMandant();
    platform::HeldFolder folder;
    fibu::TakeOverRecord record;
    QString failure;
    if (!client || !client->HoldFolder(folder, &failure) ||
        !record.begin(folder, DBFileName(), Quelle->JAHR(), areas, &failure)) {
        reportError(QStringLiteral("Die Stammdaten können nicht in das Buchungsjahr %1 übernommen werden. %2")
                        .arg(YearText(), failure),
                    QStringLiteral("TakeOver"));
        return;
    }
    copyAreas(Quelle, areas);
    record.end();
}

QString clsFIBUBUCHUNGSJAHRItem::FinishCutShortTakeOver(bool *yearGone, const std::function<void()> &working)
{
    *yearGone = false;
    const std::shared_ptr<clsFIBUMANDANTENItem> client = GetMandant();
    platform::HeldFolder folder;
    fibu::TakeOverRecord record;
    qint32 source = 0;
    QStringList areas;
    if (!client || !client->HoldFolder(folder, nullptr) || !record.takeCutShort(folder, DBFileName(), &source, &areas))
        return QString();
    // The take-over comes before anything is booked into a new year: a year with batches is one the user works in,
    // whose master data are the user's, whatever a record beside it says.
    if (working)
        working();
    const std::shared_ptr<clsFIBUSTAPEL> batches = Stapel(true, 1);
    if (!batches || batches->CountAll() > 0) {
        record.end();
        return QString();
    }
    const std::shared_ptr<clsFIBUBUCHUNGSJAHR> years = client->Buchungsjahre(true);
    const qint32 position = years && source != JAHR() ? years->GetPosByValue(QString::number(source),
                                                                             clsFIBUBUCHUNGSJAHRItem::Prop::JAHR, true)
                                                      : 0;
    if (position > 0) {
        const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> from = years->Item(position);
        copyAreas(from.get(), areas);
        // The source year's database is not the year worked in.
        from->Terminate();
        record.end();
        return QStringLiteral("Die Übernahme der Stammdaten aus dem Buchungsjahr %1 in das Buchungsjahr %2 wurde "
                              "unterbrochen. Sie ist nun abgeschlossen.")
            .arg(source)
            .arg(YearText());
    }
    // Nothing to take the master data from: the year, which holds nothing else, goes again, and the user makes it
    // anew with the take-over from another year.
    const QString cannot = QStringLiteral("Die Übernahme der Stammdaten aus dem Buchungsjahr %1 in das Buchungsjahr %2 "
                                          "wurde unterbrochen und kann nicht zu Ende geführt werden, weil es das "
                                          "Buchungsjahr %1 nicht mehr gibt.")
                               .arg(source)
                               .arg(YearText());
    const pattern::ErrorScope scope(context());
    setStatus(pattern::StatusDeleted);
    Apply(nullptr, false);
    record.end();
    if (scope.failed()) {
        setStatus(pattern::StatusUnchanged);
        return cannot +
               QStringLiteral(" Bitte löschen Sie das Buchungsjahr %1 und legen Sie es neu an.").arg(YearText());
    }
    *yearGone = true;
    return cannot +
           QStringLiteral(" Das Buchungsjahr %1 ist wieder gelöscht; bitte legen Sie es neu an.").arg(YearText());
}
