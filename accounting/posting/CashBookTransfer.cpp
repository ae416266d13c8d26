#include "fibu/posting/CashBookTransfer.h"

#include "dblayer/clsDbLayer.h"
#include "fibu/masterdata/clsFIBUSTEUERSAETZE.h"
#include "fibu/masterdata/TaxSplit.h"
#include "fibu/posting/clsFIBUBUCHUNGEN.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "fibu/root/basAllgemein.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "pattern/DataContext.h"
#include "pattern/JoinedUnitOfWork.h"
#include "platform/Amount.h"

namespace fibu {

namespace {

const QString cashTransferObject = QStringLiteral("CashBookTransfer");

// The batch booking of one cash booking: a receipt debits the cash account, an expense credits it; the gross
// amount, the cash that moved, stands on the cash account's side, the net amount on the contra account's.
void fillBatchBooking(clsFIBUBUCHUNGENItem &entry, clsFIBUBUCHUNGSJAHRItem &year, qint32 cashAccount,
                      const CashBooking &cash)
{
    const bool receipt = cash.receipts > cash.expenses;
    const money::Amount amount = money::Amount::fromDouble(receipt ? cash.receipts : cash.expenses);
    entry.setBELEG_DAT(cash.voucherDate);
    entry.setBELEG_NR(cash.voucherNumber);
    entry.setKONTO(cashAccount);
    if (cash.contraAccount > 0)
        entry.setGEGENKONTO(cash.contraAccount);
    if (cash.costCentre > 0)
        entry.setnr_kostenstelle2(cash.costCentre);
    if (cash.costUnit > 0)
        entry.setnr_kostentraeger2(cash.costUnit);
    TaxSplit split{amount, amount, {}};
    if (cash.taxKey > 0) {
        const std::shared_ptr<clsFIBUSTEUERSAETZE> keys = year.Steuersaetze();
        const qint32 position =
            keys ? keys->GetPosByValue(QString::number(cash.taxKey), clsFIBUSTEUERSAETZEItem::Prop::NR, true) : 0;
        if (position > 0) {
            const std::shared_ptr<clsFIBUSTEUERSAETZEItem> key = keys->Item(position);
            entry.setNR_STEUER(cash.taxKey);
            // The cash that moved is the gross amount, whatever the key's ART says of a typed one.
            if (key->PROZENTSATZ() > 0 && amount.sign() > 0) {
                split = splitGross(amount, key->PROZENTSATZ());
                entry.setSTEUERKONTO(key->USTKONTO().trimmed().toInt());
            }
        }
    }
    entry.setSTEUERBETRAG(split.tax.toDouble());
    entry.setWKZ(QStringLiteral("EUR"));
    entry.setHABEN_SOLL(receipt ? QStringLiteral("S") : QStringLiteral("H"));
    entry.setBETRAGSOLL((receipt ? split.gross : split.net).toDouble());
    entry.setBETRAGHABEN((receipt ? split.net : split.gross).toDouble());
    entry.setBUCHTEXT(cash.text);
    // The batch booking stands for the cash booking, which the cash book now counts as transferred: it keeps the
    // link, so that no delete takes it from both books.
    entry.setID_KASSE_BUCHUNG(cash.id);
}

} // namespace

qint32 transferCashBook(clsFIBUBUCHUNGSJAHRItem &year, clsFIBUSTAPELItem &batch, CashBookSide &cashBook)
{
    const QString routine = QStringLiteral("transferCashBook");
    // A new batch made for the transfer is saved with its bookings.
    const bool newBatch = batch.Status() == pattern::StatusNew;
    if (!newBatch && (batch.ID() <= 0 || batch.Status() != pattern::StatusUnchanged)) {
        ErrorHandling(0, QStringLiteral("Der Stapel ist nicht gespeichert; es wurden keine Buchungen übertragen."),
                      cashTransferObject, routine);
        return -1;
    }
    const std::vector<CashBooking> waiting = cashBook.bookings();
    if (waiting.empty())
        return 0;
    clsDbLayer *yearLayer = batch.context().DBLayer();
    clsDbLayer *cashLayer = cashBook.layer();
    if (!yearLayer || !cashLayer)
        return -1;
    {
        // The cash book's file joined to the year's connection: the batch bookings and the cash bookings' marks are
        // one transaction over both files. When it does not stand, the batch's bookings in memory are taken back and
        // the cash bookings stay handed over and waiting.
        pattern::JoinedUnitOfWork work(batch.context(), *yearLayer, *cashLayer, cashTransferObject, routine);
        if (!work.begun())
            return -1;
        const std::shared_ptr<clsFIBUBUCHUNGEN> entries = batch.Buchungen();
        work.keep(batch);
        work.keep(*entries);
        const qint32 cashAccount = cashBook.cashAccount();
        for (const CashBooking &cash : waiting)
            fillBatchBooking(*entries->Add(pattern::StatusNew), year, cashAccount, cash);
        batch.Apply();
        if (work.failed() || !cashBook.markPosted(work.partner()) || !work.commit())
            return -1;
    }
    cashBook.showPosted();
    return qint32(waiting.size());
}

std::optional<QString> batchRefusal(clsFIBUBUCHUNGSJAHRItem &year, clsFIBUSTAPELItem &batch, qint32 cashAccount,
                                    const CashBooking &booking)
{
    // The rules read the batch, the year, the tax key and the accounts: one that could not be read is no answer.
    const pattern::ErrorScope reading(batch.context());
    // Judged as one of the batch's bookings, so that the batch's period counts, and taken out again at once.
    const std::shared_ptr<clsFIBUBUCHUNGEN> entries = batch.Buchungen();
    const std::shared_ptr<clsFIBUBUCHUNGENItem> entry = entries->Add(pattern::StatusNew);
    fillBatchBooking(*entry, year, cashAccount, booking);
    const ValCollectionPtr messages = entry->Validate();
    entries->Remove(entry->ColIndex());
    if (reading.failed())
        return std::nullopt;
    return messages->isEmpty() ? QString() : messages->first().Beschreibung;
}

} // namespace fibu
