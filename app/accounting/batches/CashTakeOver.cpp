#include "accounting/batches/CashTakeOver.h"

#include "accounting/batches/BatchRights.h"
#include "accounting/batches/fKassenBuchungenGridFIBU.h"
#include "accounts/cashbook/CashTransfer.h"
#include "accounts/cashbook/fKassenAuswahl.h"
#include "accounts/cashbook/fKasseStapelauswahl.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "shell/ErrorSink.h"
#include "shell/fMDI.h"
#include "tavoro/cash/clsKASSE_BUCHUNGENItem.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGEN.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGENItem.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"

namespace accounting::batches {

namespace {

// The batch chooser of the take-over: a new batch only for who may make batches.
class TakeOverBatchChooser : public accounts::cashbook::fKasseStapelauswahl
{
public:
    using fKasseStapelauswahl::fKasseStapelauswahl;

protected:
    std::shared_ptr<clsFIBUSTAPELItem> newBatch(clsFIBUBUCHUNGSJAHRItem &year, const QDateTime &von,
                                                const QDateTime &bis) override
    {
        if (!mayUse(RechtStapelAnlegen))
            return nullptr;
        return fKasseStapelauswahl::newBatch(year, von, bis);
    }
};

using CashBookings = std::vector<std::shared_ptr<clsKASSE_BUCHUNGENItem>>;

bool outsideBatch(const CashBookings &chosen, const clsFIBUBUCHUNGSJAHRItem &year, const clsFIBUSTAPELItem &batch)
{
    const QDate first = year.VON().date();
    const QDate last = batch.BIS().date();
    return std::any_of(chosen.begin(), chosen.end(), [&](const auto &cash) {
        const QDate day = cash->BELEGDATUM().date();
        return day < first || day > last;
    });
}

QString voucherLabel(const clsKASSE_BUCHUNGENItem &cash)
{
    return QStringLiteral("Beleg %1 vom %2")
        .arg(QString::number(qint64(cash.BELEGNR())), cash.BELEGDATUM().date().toString(QStringLiteral("dd.MM.yyyy")));
}

// Transfers what the batch takes and names what it refuses.
void transferChosen(clsFIBUBUCHUNGSJAHRItem &year, clsFIBUSTAPELItem &batch, clsKASSE_EINSTELLUNGENItem &box,
                    const CashBookings &chosen)
{
    const std::vector<accounts::cashbook::RefusedCashBooking> refused =
        accounts::cashbook::refusedByBatch(year, batch, box, chosen);
    CashBookings accepted;
    for (const auto &cash : chosen)
        if (std::none_of(refused.begin(), refused.end(), [&](const auto &no) { return no.booking == cash; }))
            accepted.push_back(cash);
    qint32 count = 0;
    {
        shell::ErrorOperation operation;
        count = accepted.empty() ? 0 : accounts::cashbook::transferToBatch(year, batch, box, accepted);
    }
    QString message = QStringLiteral("Es wurden %1 Buchungen in die FIBU übertragen").arg(std::max(count, 0));
    if (!refused.empty()) {
        message += QStringLiteral("\n\nNicht übertragen, sie bleiben im Kassenbuch:");
        for (const auto &no : refused)
            message += QStringLiteral("\n") + voucherLabel(*no.booking) + QStringLiteral(": ") + no.reason;
    }
    platform::MsgBox(message, refused.empty() ? platform::vbInformation : platform::vbExclamation,
                     QStringLiteral("Hinweis"));
}

} // namespace

void UebernahmeKassenbuch(QWidget *parent)
{
    clsFIBUApplication *root = accounting();
    const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year = root ? root->MyBuchungsjahr() : nullptr;
    const std::shared_ptr<clsFIBUMANDANTENItem> client = root ? root->MyMandant() : nullptr;
    clsApplication *members = basAllgemein::currentApplication();
    if (!year || !client || !members)
        return;

    TakeOverBatchChooser batches(parent);
    batches.MyBJ = year;
    batches.setParentObj(year->Stapel(true, 3));
    platform::ShowModal(batches);
    const std::shared_ptr<clsFIBUSTAPELItem> batch = batches.Cancel() ? nullptr : batches.GetStapel();
    if (!batch)
        return;

    accounts::cashbook::fKassenAuswahl boxes(parent);
    boxes.setParentObj(members->Kasse_Einstellungen_Direkt(
        QStringLiteral("SELECT * FROM KASSE_EINSTELLUNGEN WHERE FIBU_MANDANTNR = ?"), {client->NR()}));
    platform::ShowModal(boxes);
    const std::shared_ptr<clsKASSE_EINSTELLUNGENItem> box = boxes.Cancel() ? nullptr : boxes.GetKasse();
    if (!box)
        return;

    fKassenBuchungenGridFIBU choice(parent);
    choice.setParentObj(box);
    platform::ShowModal(choice);
    if (choice.Cancel())
        return;
    const CashBookings chosen = choice.chosenBookings();
    if (outsideBatch(chosen, *year, *batch))
        platform::MsgBox(QStringLiteral("Es gibt Buchungen in der Auswahl, die aushalb des ausgewählten Stapels "
                                        "liegen. \nDie Verarbeitung wird deswegen abgebrochen."),
                         platform::vbCritical, QStringLiteral("Fehler"));
    else
        transferChosen(*year, *batch, *box, chosen);
    // The cash book's screens and the batch list show the new state.
    if (fMDI *frame = shell::CurrentFrame())
        frame->Reload();
}

} // namespace accounting::batches
