// The depreciation run of a batch: each asset not yet depreciated in the year gets its year's depreciation as a
// depreciation entry and a booking of this batch (expense account debited, asset account credited), and is marked
// done for the year.

#include "dblayer/clsDbLayer.h"
#include "fibu/posting/clsFIBUANLAGEN.h"
#include "fibu/posting/clsFIBUANLAGENZUABGAENGE.h"
#include "fibu/posting/clsFIBUBUCHUNGEN.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/YearContext.h"
#include "pattern/UnitOfWork.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"

namespace {

// What an asset keeps as its remaining value under the residual rule 1 ("Abschreibung auf 51 Cent").
constexpr money::Amount afaResidualValue = money::Amount::fromCents(51);

money::Amount afaAmount(double value)
{
    return money::Amount::fromDouble(value);
}

// The fiscal year depreciated, from its first to its last day: a deviating year spans two calendar years.
struct AfaYear
{
    QDate von, bis;
    bool acquiredIn(const clsFIBUANLAGENItem &asset) const
    {
        const QDate acquired = asset.ANSCHAFFUNG_AM().date();
        return acquired >= von && acquired <= bis;
    }
    bool acquiredBefore(const clsFIBUANLAGENItem &asset) const { return asset.ANSCHAFFUNG_AM().date() < von; }
};

// The year's depreciation of an asset by its method, and for a switched linear asset the remaining life after it;
// none when nothing is to be booked.
struct AfaStep
{
    money::Amount amount;
    bool book = false;
};

// Linear: the rate of the acquisition cost (of the year's additions, or the price, in the year of acquisition), or
// the fixed yearly amount; at most what is left, down to the memo value of 0,51 under the residual rule 1, so that
// the last year books the remainder and the asset reaches its end.
AfaStep afaLinear(clsFIBUANLAGENItem &asset, const AfaYear &year)
{
    const bool hasAdditions = asset.Zugaenge()->CountAll() > 0;
    const money::Amount inYearOfAcquisition =
        hasAdditions ? asset.Zugaenge()->Summe() : afaAmount(asset.ANSCHAFFUNG_PREIS());
    const money::Amount bookValue = afaAmount(asset.BUCHWERT3112());
    if (asset.AFA_SATZ() <= 0)
        return {};
    money::Amount base;
    if (year.acquiredIn(asset))
        base = inYearOfAcquisition;
    else if (year.acquiredBefore(asset))
        base = afaAmount(asset.ANSCHAFFUNGSKOSTEN0101());
    money::Amount amount =
        asset.AFA_EJ_BETRAG() != 0 ? afaAmount(asset.AFA_EJ_BETRAG()) : base.percent(asset.AFA_SATZ());
    money::Amount cap;
    if (asset.KZUMGESTELLT() || year.acquiredBefore(asset))
        cap = bookValue;
    else if (year.acquiredIn(asset))
        cap = inYearOfAcquisition;
    const bool keepsMemoValue = asset.ABSCHREIBUNGSART() == 1;
    const money::Amount left = keepsMemoValue ? cap - afaResidualValue : cap;
    if (amount >= left)
        amount = left;
    else if (bookValue == amount && keepsMemoValue)
        amount -= afaResidualValue;
    return {amount, true};
}

// Declining balance: the rate (20 % when none is set) of the book value, or of the year's additions in the year of
// acquisition, for the months of the first year when they are given.
AfaStep afaDeclining(clsFIBUANLAGENItem &asset, const AfaYear &year)
{
    if (asset.AFA_SATZ() == 0)
        asset.setAFA_SATZ(20);
    const money::Amount bookValue = afaAmount(asset.BUCHWERT3112());
    money::Amount base;
    if (year.acquiredIn(asset)) {
        const money::Amount additions = asset.Zugaenge()->Summe();
        base = additions.isZero() ? bookValue : additions;
    } else if (year.acquiredBefore(asset)) {
        base = bookValue;
    }
    double factor = asset.AFA_SATZ() / 100.0;
    if (asset.AFA_EJ_MONATE() != 0)
        factor *= asset.AFA_EJ_MONATE() / 12.0;
    money::Amount amount = base.times(factor);
    if (base == amount && asset.ABSCHREIBUNGSART() == 1)
        amount -= afaResidualValue;
    return {amount, true};
}

} // namespace

void clsFIBUSTAPELItem::Anlagenfortschreibung()
{
    const QString routine = QStringLiteral("Anlagenfortschreibung");
    pattern::DataContext &data = context();
    if (ID() < 1) {
        reportError(QStringLiteral("Der Stapel muss zuerst gespeichert werden."), routine);
        return;
    }
    // The acquisition dates are compared with the days of the year that holds the batch and its assets.
    const QVariant von = ownerValue(*this, QStringLiteral("VON"), routine);
    const QVariant bis = von.isValid() ? ownerValue(*this, QStringLiteral("BIS"), routine) : QVariant();
    if (!bis.isValid())
        return;
    const AfaYear year{von.toDateTime().date(), bis.toDateTime().date()};
    // A posted batch, or one of a closed year, takes no more bookings.
    if (const fibu::LedgerPeriod period = ledgerPeriod(); period.yearClosed || period.batchClosed) {
        reportError(period.yearClosed ? fibu::closedYearRefusal(period) : fibu::closedBatchRefusal(period), routine);
        return;
    }
    clsFIBUANLAGEN assets;
    fibu::workWhere(assets, *this);
    assets.OpenCollection(QStringLiteral("SELECT * FROM ANLAGEN WHERE KZFORTSCHREIBUNG = FALSE ORDER BY ID ASC"));
    {
        // One unit of work per asset: an asset that fails leaves the others done.
        pattern::UnitBatch run(data);
        if (!run.begun())
            return;
        for (const pattern::ItemPtr &entry : assets.items())
            run.row([&] { XX_Fortschreibung(static_cast<clsFIBUANLAGENItem &>(*entry), year.von, year.bis); });
        run.commit();
    }
    // The year's register shows the flags and entries written.
    if (auto *year =
            dynamic_cast<clsFIBUBUCHUNGSJAHRItem *>(ParentCollection() ? ParentCollection()->Parent() : nullptr))
        year->Reload_Anlagenbuchhaltung();
}

void clsFIBUSTAPELItem::XX_Fortschreibung(clsFIBUANLAGENItem &asset, const QDate &yearVon, const QDate &yearBis)
{
    const AfaYear year{yearVon, yearBis};
    const QString routine = QStringLiteral("XX_Fortschreibung");
    pattern::DataContext &data = context();
    pattern::UnitOfWork step(data);
    if (!step.begun())
        return;
    const bool linear = asset.AFA_METHODE().compare(QStringLiteral("linear"), Qt::CaseInsensitive) == 0;
    const qint32 lifeBefore = asset.NUTZUNGSDAUER();
    const double rateBefore = asset.AFA_SATZ();
    const AfaStep afa = linear ? afaLinear(asset, year) : afaDeclining(asset, year);
    const std::shared_ptr<clsFIBUBUCHUNGEN> bookings = Buchungen();
    // Nothing of the asset's step stays, in the database or in the batch's bookings.
    step.keepMembership(*bookings);
    step.onRollback([&asset, lifeBefore, rateBefore] {
        asset.setAFA_SATZ(rateBefore);
        asset.setNUTZUNGSDAUER(lifeBefore);
    });
    // Nothing at or below zero is booked: an asset with nothing left to depreciate is done for the year all the same.
    if (afa.book && afa.amount > money::Amount()) {
        const auto depreciation = asset.ZugaengeAFA()->Add(pattern::StatusNew);
        depreciation->setDATUM(conv::dateTime(platform::now().date()));
        depreciation->setART(clsFIBUANLAGENZUABGAENGEItem::AfA);
        depreciation->setBETRAG(afa.amount.toDouble());
        depreciation->Apply();

        const auto booking = bookings->Add(pattern::StatusNew);
        booking->setBELEG_DAT(BIS());
        booking->setBETRAGSOLL(afa.amount.toDouble());
        booking->setBETRAGHABEN(afa.amount.toDouble());
        booking->setHABEN_SOLL(QStringLiteral("S"));
        booking->setKONTO(asset.GUVKONTO());
        booking->setGEGENKONTO(asset.BILANZKONTO());
        booking->setBUCHTEXT(QStringLiteral("AfA ") + asset.BEZEICHNUNG());
        booking->setWKZ(QStringLiteral("EUR"));
        const ValCollectionPtr refused = booking->Validate();
        if (!refused->isEmpty())
            reportError(QStringLiteral("Die AfA der Anlage %1 (%2) wurde nicht gebucht: %3")
                            .arg(asset.INVENTARNUMMER())
                            .arg(asset.BEZEICHNUNG(), refused->first().Beschreibung),
                        routine);
        else
            booking->Apply();
        if (linear && asset.KZUMGESTELLT() && !step.failed()) {
            asset.setNUTZUNGSDAUER(asset.NUTZUNGSDAUER() - 1);
            asset.setAFA_SATZ(asset.NUTZUNGSDAUER() < 1 ? 100.0 : 100.0 / asset.NUTZUNGSDAUER());
        }
    }
    if (!step.failed()) {
        asset.setKZFORTSCHREIBUNG(true);
        asset.Apply();
    }
    step.commit();
}
