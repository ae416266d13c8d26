// What an invoice does to the journal as a whole: its undo before it is deleted, and the dunning notices and
// payments recorded together with their bookings.

#include "tavoro/collection/clsRECHNUNGENItem.h"

#include "collection/RunLines.h"

#include "dblayer/clsDbLayer.h"
#include "pattern/RowMarks.h"
#include "pattern/UnitOfWork.h"
#include "tavoro/collection/clsRECHNUNGEN_MAHNUNGEN.h"
#include "tavoro/collection/clsRECHNUNGEN_POS.h"
#include "tavoro/collection/clsRECHNUNGEN_ZAHLUNGEN.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsADRESSENItem.h"

#include <functional>

namespace {

// Whether the invoice has its row: children and bookings are written under its ID.
bool invoiceStored(const clsRECHNUNGENItem &invoice)
{
    return invoice.ID() >= 1 && invoice.Status() != pattern::StatusNew;
}

const QString invoiceNotSavedMessage = QStringLiteral("Die Rechnung muss zuerst gespeichert werden.");
const QString invoicePayerMissingMessage = QStringLiteral("Der Zahler der Rechnung wurde nicht gefunden.");

// Runs `write` as one unit of the invoice's database, standing only when it returns true and no error arose;
// otherwise everything is rolled back and the invoice, with its children, shows again what it held.
bool asOneInvoiceUnit(clsRECHNUNGENItem &invoice, const std::function<bool(pattern::UnitOfWork &)> &write)
{
    return pattern::runAsUnit(invoice.context(), [&](pattern::UnitOfWork &work) {
        // Kept before the children are read, so that a rollback also drops children added meanwhile.
        work.keep(invoice);
        return write(work);
    });
}

} // namespace

void clsRECHNUNGENItem::Undo()
{
    // Half an undo would leave bookings open that the invoice still charges, or delete fees it still shows.
    asOneInvoiceUnit(*this, [this](pattern::UnitOfWork &) {
        const pattern::DataContext &data = context();
        for (const pattern::ItemPtr &item : Positionen()->items()) {
            static_cast<clsRECHNUNGEN_POSItem &>(*item).Undo();
            if (data.HasErrors())
                return false;
        }
        for (const pattern::ItemPtr &item : Mahnungen()->items()) {
            static_cast<clsRECHNUNGEN_MAHNUNGENItem &>(*item).Undo();
            if (data.HasErrors())
                return false;
        }
        for (const pattern::ItemPtr &item : ZAHLUNGSEINGAENGE()->items()) {
            static_cast<clsRECHNUNGEN_ZAHLUNGENItem &>(*item).Undo();
            if (data.HasErrors())
                return false;
        }
        return true;
    });
}

bool clsRECHNUNGENItem::deleteWithUndo()
{
    if (!invoiceStored(*this)) {
        reportError(invoiceNotSavedMessage, QStringLiteral("deleteWithUndo"));
        return false;
    }
    // An undo without the deletion would leave an invoice that charges bookings open again.
    return asOneInvoiceUnit(*this, [this](pattern::UnitOfWork &work) {
        // Read anew under the unit's write lock: a position, notice or payment another user stored since the
        // invoice was read is undone and deleted with it.
        clearDeclaredChildren();
        QVariantList dunningRuns;
        for (const pattern::ItemPtr &item : Mahnungen()->items())
            dunningRuns << static_cast<clsRECHNUNGEN_MAHNUNGENItem &>(*item).ID_BEITRAGSEINZUG();
        const qint32 payer = ADR_INR();
        const qint32 invoice = ID();
        Undo();
        if (work.failed())
            return false;
        setStatus(pattern::StatusDeleted);
        Apply();
        return !work.failed() && forgetDunning(invoice, payer, dunningRuns);
    });
}

bool clsRECHNUNGENItem::forgetDunning(qint32 invoice, qint32 payer, const QVariantList &dunningRuns)
{
    clsDbLayer *layer = context().DBLayer();
    const QString routine = QStringLiteral("deleteWithUndo");
    const QString itemClass = tableLayout().itemClass;
    if (dunningRuns.isEmpty())
        return true;
    // The dunning runs' lines of the invoice (those without a fee went with no booking), then each run that holds no
    // line any more: a run that dunned nothing is kept nowhere.
    if (!layer->ExecuteNative(QStringLiteral("DELETE FROM BEITRAGSEINZUEGE_LOG WHERE ID_RECHNUNG_MAHN = ?"), {invoice},
                              itemClass, routine))
        return false;
    if (!collection::dropEmptyDunningRuns(*layer, dunningRuns, itemClass, routine))
        return false;
    // The payer's dunning level and last dunning are those of the invoices that remain, stamped as a save of his row.
    return pattern::updateStamped(
        context(), clsADRESSENItem::tableLayout(),
        {.set = QStringLiteral(
             "MAHNSTUFE = (SELECT IFNULL(MAX(R.MAHNSTUFE), 0) FROM RECHNUNGEN AS R WHERE R.ADR_INR = ?1 AND "
             "IFNULL(R.KZBEZAHLT, 0) = 0), LZT_MAHN = (SELECT MAX(M.DATUM) FROM RECHNUNGEN_MAHNUNGEN AS M JOIN "
             "RECHNUNGEN AS R ON R.ID = M.ID_RECHNUNG WHERE R.ADR_INR = ?1 AND IFNULL(R.KZBEZAHLT, 0) = 0)"),
         .where = QStringLiteral("ADR_INR = ?1")},
        {payer}, itemClass, routine);
}

std::shared_ptr<clsRECHNUNGEN_MAHNUNGENItem> clsRECHNUNGENItem::recordDunning(const Dunning &dunning)
{
    const QString routine = QStringLiteral("recordDunning");
    if (!invoiceStored(*this)) {
        reportError(invoiceNotSavedMessage, routine);
        return nullptr;
    }
    if (dunning.level < 1 || dunning.level > 4) {
        reportError(QStringLiteral("Die Mahnstufe muss zwischen 1 und 4 liegen."), routine);
        return nullptr;
    }
    const std::shared_ptr<clsADRESSENItem> payer = dunning.level <= 3 ? Person() : nullptr;
    if (dunning.level <= 3 && !payer) {
        reportError(invoicePayerMissingMessage, routine);
        return nullptr;
    }
    std::shared_ptr<clsRECHNUNGEN_MAHNUNGENItem> notice;
    const bool written = asOneInvoiceUnit(*this, [&](pattern::UnitOfWork &) {
        notice = Mahnungen()->Add(pattern::StatusNew);
        notice->setDatum(dunning.date);
        notice->setMAHNSTUFE(dunning.level);
        notice->setMAHNBETRAG(dunning.fee.toDouble());
        notice->setID_BEITRAGSEINZUG(dunning.runId);
        // The court dunning order stage books no fee, nor a level whose fee is 0.
        if (dunning.level <= 3 && !dunning.fee.isZero()) {
            const std::shared_ptr<clsBJOURNALItem> booking = notice->newFeeBooking();
            booking->UseAutomatic = false; // booked on the payer's own account
            booking->setADR_INR(payer->ADR_INR());
            booking->setMITGL_NR(payer->MITGL_NR());
            booking->setNAME(payer->FullNameNV());
            booking->setWKZ(QString::number(payer->WKZ()));
            booking->setART(QStringLiteral("1"));
            booking->setBS_NR(dunning.bsNr);
            booking->setKZKeinBS(dunning.bsNr < 1);
            booking->setBUCH_DAT(dunning.date);
            booking->setBuch_Text(dunning.text.isEmpty() ? QStringLiteral("Mahnung #%1 vom %2")
                                                               .arg(dunning.level)
                                                               .arg(dunning.date.toString(QStringLiteral("dd.MM.yyyy")))
                                                         : dunning.text);
            booking->setSOLL(dunning.fee.toDouble());
            // Never collected by a later run.
            booking->setID_LASTSCHRIFTENPOS(-1);
            booking->Apply(nullptr, true);
            if (context().HasErrors())
                return false;
            notice->setID_BJOURNAL(booking->ID());
        }
        setMAHNSTUFE(dunning.level);
        Apply();
        return true;
    });
    return written ? notice : nullptr;
}

std::shared_ptr<clsBJOURNALItem> clsRECHNUNGENItem::newPaymentBooking(const QDate &date)
{
    const std::shared_ptr<clsADRESSENItem> payer = Person();
    if (!payer) {
        reportError(invoicePayerMissingMessage, QStringLiteral("newPaymentBooking"));
        return nullptr;
    }
    const std::shared_ptr<clsBJOURNALItem> booking = payer->newAccountBooking(QStringLiteral("Zahlungseingang"), date);
    booking->setHABEN(SummeOffen().toDouble());
    return booking;
}

void clsRECHNUNGENItem::takeStoredState()
{
    clsDbLayer *layer = context().DBLayer();
    if (!invoiceStored(*this) || !layer)
        return;
    const DBRecordsetPtr row =
        layer->OpenRecordset(QStringLiteral("SELECT KZBEZAHLT, MAHNSTUFE FROM RECHNUNGEN WHERE ID = ?"), {ID()},
                             tableLayout().itemClass, QStringLiteral("takeStoredState"));
    if (!row || row->Eof())
        return;
    setKZBEZAHLT(row->Value(0).toBool());
    setMAHNSTUFE(row->Value(1).toInt());
    ExpectStoredVersion();
}

std::shared_ptr<clsRECHNUNGEN_ZAHLUNGENItem>
clsRECHNUNGENItem::recordPayment(const std::shared_ptr<clsBJOURNALItem> &booking)
{
    const QString routine = QStringLiteral("recordPayment");
    if (!invoiceStored(*this)) {
        reportError(invoiceNotSavedMessage, routine);
        return nullptr;
    }
    if (!booking || booking->Status() == pattern::StatusDeleted) {
        reportError(QStringLiteral("Zum Zahlungseingang fehlt die Buchung."), routine);
        return nullptr;
    }
    std::shared_ptr<clsRECHNUNGEN_ZAHLUNGENItem> payment;
    const bool written = asOneInvoiceUnit(*this, [&](pattern::UnitOfWork &work) {
        work.keep(*booking);
        booking->Apply(nullptr, true);
        if (context().HasErrors())
            return false;
        payment = ZAHLUNGSEINGAENGE()->Add(pattern::StatusNew);
        payment->setBETRAG(booking->HABEN());
        payment->setDatum(booking->BUCH_DAT());
        payment->setID_BJOURNAL(booking->ID());
        // Compared in cents: an invoice paid to the cent is paid.
        if (!KZBEZAHLT() && SummeOffen().sign() <= 0)
            setKZBEZAHLT(true);
        Apply();
        return true;
    });
    return written ? payment : nullptr;
}
