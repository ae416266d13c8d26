#include "CashTransfer.h"

#include "dblayer/AttachedDatabase.h"
#include "dblayer/clsDbLayer.h"
#include "fibu/masterdata/clsFIBUSTEUERSAETZE.h"
#include "fibu/posting/clsFIBUBUCHUNGEN.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "fibu/root/basAllgemein.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "pattern/DataContext.h"
#include "pattern/UnitOfWork.h"
#include "platform/Amount.h"
#include "platform/Clock.h"
#include "tavoro/cash/clsKASSE_BUCHUNGENItem.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGENItem.h"

namespace accounts::cashbook {

namespace {

const QString cashTransferObject = QStringLiteral("CashTransfer");

// The batch booking of one cash booking: a receipt debits the cash account, an expense credits it; the gross
// amount, the cash that moved, stands on the cash account's side, the net amount on the contra account's.
void fillBatchBooking(clsFIBUBUCHUNGENItem &entry, clsFIBUBUCHUNGSJAHRItem &year, const clsKASSE_EINSTELLUNGENItem &box,
                      const clsKASSE_BUCHUNGENItem &cash)
{
    const bool receipt = cash.EINNAHMEN() > cash.AUSGABEN();
    const money::Amount amount = money::Amount::fromDouble(receipt ? cash.EINNAHMEN() : cash.AUSGABEN());
    entry.setBELEG_DAT(cash.BELEGDATUM());
    entry.setBELEG_NR(cash.BELEGNR());
    entry.setKONTO(box.FIBU_KASSENKONTO());
    if (cash.GEGENKONTO() > 0)
        entry.setGEGENKONTO(cash.GEGENKONTO());
    if (cash.NR_KOSTENSTELLE() > 0)
        entry.setnr_kostenstelle2(cash.NR_KOSTENSTELLE());
    if (cash.NR_KOSTENTRAEGER() > 0)
        entry.setnr_kostentraeger2(cash.NR_KOSTENTRAEGER());
    fibu::TaxSplit split{amount, amount, {}};
    if (cash.NR_STEUER() > 0) {
        const std::shared_ptr<clsFIBUSTEUERSAETZE> keys = year.Steuersaetze();
        const qint32 position =
            keys ? keys->GetPosByValue(QString::number(cash.NR_STEUER()), clsFIBUSTEUERSAETZEItem::Prop::NR, true) : 0;
        if (position > 0) {
            const std::shared_ptr<clsFIBUSTEUERSAETZEItem> key = keys->Item(position);
            entry.setNR_STEUER(cash.NR_STEUER());
            // The cash that moved is the gross amount, whatever the key's ART says of a typed one.
            if (key->PROZENTSATZ() > 0 && amount.sign() > 0) {
                split = fibu::splitGross(amount, key->PROZENTSATZ());
                entry.setSTEUERKONTO(key->USTKONTO().trimmed().toInt());
            }
        }
    }
    entry.setSTEUERBETRAG(split.tax.toDouble());
    entry.setWKZ(QStringLiteral("EUR"));
    entry.setHABEN_SOLL(receipt ? QStringLiteral("S") : QStringLiteral("H"));
    entry.setBETRAGSOLL((receipt ? split.gross : split.net).toDouble());
    entry.setBETRAGHABEN((receipt ? split.net : split.gross).toDouble());
    entry.setBUCHTEXT(cash.BUCHUNGSTEXT());
}

bool waitsForTransfer(const std::shared_ptr<clsKASSE_BUCHUNGENItem> &cash)
{
    return cash && cash->KZFIBU() && !cash->KZGEBUCHT();
}

} // namespace

std::shared_ptr<clsFIBUSTAPELItem> newCashBatch(clsFIBUBUCHUNGSJAHRItem &year, const QDateTime &von,
                                                const QDateTime &bis, const QString &yearText)
{
    return newNumberedBatch(year, von, bis, QStringLiteral("Kassenbuchungen"),
                            QStringLiteral("Angelegt aus den Kassenbuchungen der Mitgliederverwaltung am ") +
                                platform::now().date().toString(QStringLiteral("dd.MM.yyyy")),
                            yearText);
}

std::shared_ptr<clsFIBUSTAPELItem> newNumberedBatch(clsFIBUBUCHUNGSJAHRItem &year, const QDateTime &von,
                                                    const QDateTime &bis, const QString &name, const QString &note,
                                                    const QString &yearText)
{
    const std::shared_ptr<clsFIBUSTAPEL> all = year.Stapel(true, 1);
    const std::shared_ptr<clsFIBUSTAPELItem> batch = all->Add(pattern::StatusNew);
    batch->setNR(clsFIBUSTAPELItem::NextNumber);
    batch->setNAME(name);
    batch->setNOTIZ(note);
    batch->setVON(von);
    batch->setBIS(bis);
    if (!yearText.isEmpty())
        batch->setBuchungsjahr(yearText);
    const pattern::ErrorScope saving(batch->context());
    batch->Apply();
    if (!saving.failed() && batch->Status() == pattern::StatusUnchanged && batch->ID() > 0)
        return batch;
    // A transfer into a batch that is not stored would write bookings that belong to no batch.
    if (!saving.failed())
        fibu::ErrorHandling(0, QStringLiteral("Der neue Stapel wurde nicht gespeichert."), cashTransferObject,
                            QStringLiteral("newCashBatch"));
    all->Remove(batch->ColIndex());
    return nullptr;
}

qint32 transferToBatch(clsFIBUBUCHUNGSJAHRItem &year, clsFIBUSTAPELItem &batch, clsKASSE_EINSTELLUNGENItem &box,
                       const std::vector<std::shared_ptr<clsKASSE_BUCHUNGENItem>> &bookings)
{
    const QString routine = QStringLiteral("transferToBatch");
    if (batch.ID() <= 0 || batch.Status() != pattern::StatusUnchanged) {
        fibu::ErrorHandling(0,
                            QStringLiteral("Der Stapel ist nicht gespeichert; es wurden keine Buchungen übertragen."),
                            cashTransferObject, routine);
        return -1;
    }
    std::vector<std::shared_ptr<clsKASSE_BUCHUNGENItem>> waiting;
    for (const auto &cash : bookings) {
        if (waitsForTransfer(cash))
            waiting.push_back(cash);
    }
    if (waiting.empty())
        return 0;
    clsDbLayer *yearLayer = batch.context().DBLayer();
    clsDbLayer *cashLayer = box.context().DBLayer();
    if (!yearLayer || !cashLayer)
        return -1;

    {
        // The cash book's file joined to the year's connection: the batch bookings and the cash bookings' marks are
        // one transaction over both files, which commits both or neither. When it does not stand, the batch's
        // bookings in memory are taken back and the cash bookings stay handed over and waiting.
        const AttachedDatabase cashBook(*yearLayer, *cashLayer, cashTransferObject, routine);
        if (!cashBook.attached())
            return -1;
        pattern::UnitOfWork work(batch.context(), cashTransferObject, routine);
        if (!work.begun())
            return -1;
        const std::shared_ptr<clsFIBUBUCHUNGEN> entries = batch.Buchungen();
        work.keep(batch);
        work.keep(*entries);
        for (const auto &cash : waiting)
            fillBatchBooking(*entries->Add(pattern::StatusNew), year, box, *cash);
        batch.Apply();
        if (work.failed() || !box.MarkPosted(waiting, cashBook) || !work.commit())
            return -1;
    }
    // The cash bookings in memory as their file now holds them.
    for (const auto &cash : waiting) {
        cash->setKZGEBUCHT(true);
        cash->SetOldValues();
        cash->setStatus(pattern::StatusUnchanged);
        cash->AdoptStoredVersion();
    }
    return qint32(waiting.size());
}

std::vector<RefusedCashBooking> refusedByBatch(clsFIBUBUCHUNGSJAHRItem &year, clsFIBUSTAPELItem &batch,
                                               const clsKASSE_EINSTELLUNGENItem &box,
                                               const std::vector<std::shared_ptr<clsKASSE_BUCHUNGENItem>> &bookings)
{
    std::vector<RefusedCashBooking> refused;
    const std::shared_ptr<clsFIBUBUCHUNGEN> entries = batch.Buchungen();
    for (const auto &cash : bookings) {
        if (!waitsForTransfer(cash))
            continue;
        // Judged as one of the batch's bookings, so that the batch's period counts, and taken out again at once.
        const std::shared_ptr<clsFIBUBUCHUNGENItem> entry = entries->Add(pattern::StatusNew);
        fillBatchBooking(*entry, year, box, *cash);
        const ValCollectionPtr messages = entry->Validate();
        entries->Remove(entry->ColIndex());
        if (!messages->isEmpty())
            refused.push_back({cash, messages->first().Beschreibung});
    }
    return refused;
}

} // namespace accounts::cashbook
