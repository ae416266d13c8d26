#include "CashTransfer.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"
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
    const QString routine = QStringLiteral("newCashBatch");
    const std::shared_ptr<clsFIBUSTAPEL> all = year.Stapel(true, 1);
    const std::shared_ptr<clsFIBUSTAPELItem> batch = all->Add(pattern::StatusNew);
    batch->setNAME(name);
    batch->setNOTIZ(note);
    batch->setVON(von);
    batch->setBIS(bis);
    if (!yearText.isEmpty())
        batch->setBuchungsjahr(yearText);
    clsDbLayer *layer = year.myDbLayer();
    bool reported = false;
    {
        // The highest number is read under the write lock that the save holds until its commit: another user's
        // batch made in the meantime counts, and no one can take the number before this batch is stored.
        pattern::UnitOfWork write(batch->context(), cashTransferObject, routine);
        const DBRecordsetPtr highest =
            write.begun()
                ? layer->OpenRecordset(QStringLiteral("SELECT MAX(NR) FROM STAPEL"), {}, cashTransferObject, routine)
                : nullptr;
        if (highest && !write.failed()) {
            batch->setNR(highest->RecordCount() > 0 ? highest->Value(0).toInt() + 1 : 1);
            batch->Apply();
            if (!write.failed() && batch->Status() == pattern::StatusUnchanged && batch->ID() > 0 && write.commit())
                return batch;
        }
        reported = write.failed();
    }
    // A transfer into a batch that is not stored would write bookings that belong to no batch.
    if (!reported)
        fibu::ErrorHandling(0, QStringLiteral("Der neue Stapel wurde nicht gespeichert."), cashTransferObject, routine);
    all->Remove(batch->ColIndex());
    return nullptr;
}

qint32 transferToBatch(clsFIBUBUCHUNGSJAHRItem &year, clsFIBUSTAPELItem &batch, clsKASSE_EINSTELLUNGENItem &box,
                       const std::vector<std::shared_ptr<clsKASSE_BUCHUNGENItem>> &bookings)
{
    if (batch.ID() <= 0 || batch.Status() != pattern::StatusUnchanged) {
        fibu::ErrorHandling(0,
                            QStringLiteral("Der Stapel ist nicht gespeichert; es wurden keine Buchungen übertragen."),
                            cashTransferObject, QStringLiteral("transferToBatch"));
        return -1;
    }
    std::vector<std::shared_ptr<clsKASSE_BUCHUNGENItem>> waiting;
    for (const auto &cash : bookings) {
        if (waitsForTransfer(cash))
            waiting.push_back(cash);
    }
    if (waiting.empty())
        return 0;

    pattern::DataContext &members = box.context();
    pattern::UnitOfWork yearWrite(batch.context(), cashTransferObject, QStringLiteral("transferToBatch"));
    pattern::UnitOfWork memberWrite(members, cashTransferObject, QStringLiteral("transferToBatch"));
    if (!yearWrite.begun() || !memberWrite.begun())
        return -1;
    const std::shared_ptr<clsFIBUBUCHUNGEN> entries = batch.Buchungen();
    yearWrite.keep(batch);
    yearWrite.keep(*entries);
    for (const auto &cash : waiting)
        memberWrite.keep(*cash);

    for (const auto &cash : waiting)
        fillBatchBooking(*entries->Add(pattern::StatusNew), year, box, *cash);
    batch.Apply();
    for (const auto &cash : waiting) {
        if (memberWrite.failed() || yearWrite.failed())
            break;
        cash->setKZGEBUCHT(true);
        cash->Apply();
    }
    // The accounting's side is committed first: should the cash book's commit fail after it, the bookings are
    // still marked handed over and the user sees them offered again rather than lost.
    if (!memberWrite.failed() && yearWrite.commit() && memberWrite.commit())
        return qint32(waiting.size());
    memberWrite.rollback();
    yearWrite.rollback();
    return -1;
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
