#include "accounting/batches/CashTakeOver.h"

#include "accounting/batches/BatchRights.h"
#include "accounting/batches/fKassenBuchungenGridFIBU.h"
#include "accounts/cashbook/CashBoxHandOver.h"
#include "accounts/cashbook/CashRights.h"
#include "accounts/cashbook/fKassenAuswahl.h"
#include "accounts/cashbook/fKasseStapelauswahl.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "forms/RechtePruefung.h"
#include "forms/StepErrors.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/WaitIndicator.h"
#include "shell/ErrorSink.h"
#include "shell/fMDI.h"
#include "tavoro/cash/clsKASSE_BUCHUNGENItem.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGEN.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGENItem.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"

namespace accounting::batches {

namespace {

// The batch chooser of the take-over: a new batch only for who may make batches, saved by the transfer with the
// bookings it takes (a take-over cancelled later, or one that takes nothing, leaves no empty batch).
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
        return accounts::cashbook::unsavedCashBatch(year, von, bis, MyBJ ? QString::number(MyBJ->JAHR()) : QString());
    }
};

using CashBookings = std::vector<std::shared_ptr<clsKASSE_BUCHUNGENItem>>;

// One step of the take-over over the member database, which holds the cash book, and the year's file: an operation
// whose errors the error window shows after the step's own message. A list or a rule that could not be read is no
// answer: a held file shows no empty choice and refuses no booking, the take-over ends with nothing written and says
// why. A file another user or program held beyond the wait is named in the message alone, without an error window.
class TakeOverStep
{
public:
    TakeOverStep(clsApplication &members, clsFIBUBUCHUNGSJAHRItem &year) : m_errors(members, year) {}

    // Whether another user or program held one of the files beyond the wait.
    bool held() const { return m_errors.held(); }
    // Tells the user that the take-over stopped with nothing written, and why; the step ends with it.
    void tellStopped() const
    {
        QString message = QStringLiteral("Die Buchungen wurden nicht übertragen: die Daten konnten nicht gelesen "
                                         "werden. Es wurde nichts geschrieben.");
        if (held()) {
            message = QStringLiteral("Die Buchungen wurden nicht übertragen: ") + m_errors.filesHeld() +
                      QStringLiteral(" Es wurde nichts geschrieben; bitte übernehmen Sie die Buchungen in einem "
                                     "Augenblick noch einmal.");
            m_errors.withdraw();
        }
        platform::MsgBox(message, platform::vbCritical, QStringLiteral("Fehler"));
    }
    // Whether what the step read could not be read; the user is told when so.
    bool unread() const
    {
        if (!m_errors.failed())
            return false;
        tellStopped();
        return true;
    }

private:
    shell::ErrorOperation m_operation;
    StepErrors m_errors;
};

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

// Transfers what the batch takes and names what it refuses. False when a file another user or program held stopped
// it: nothing changed, and the screens are not read again from the held file.
bool transferChosen(clsApplication &members, clsFIBUBUCHUNGSJAHRItem &year, clsFIBUSTAPELItem &batch,
                    clsKASSE_EINSTELLUNGENItem &box, const CashBookings &chosen)
{
    qint32 count = 0;
    std::vector<accounts::cashbook::RefusedCashBooking> refused;
    {
        const TakeOverStep step(members, year);
        std::optional<std::vector<accounts::cashbook::RefusedCashBooking>> judged =
            accounts::cashbook::refusedByBatch(year, batch, box, chosen);
        if (!judged) {
            const bool held = step.held();
            step.tellStopped();
            return !held;
        }
        refused = std::move(*judged);
        CashBookings accepted;
        for (const auto &cash : chosen)
            if (std::none_of(refused.begin(), refused.end(), [&](const auto &no) { return no.booking == cash; }))
                accepted.push_back(cash);
        // A file another user or program holds is waited for: the user sees that the program works meanwhile.
        platform::ShowBitteWarten();
        count = accepted.empty() ? 0 : accounts::cashbook::handOverCashBox(year, batch, box, accepted);
        platform::HideBitteWarten();
        if (count < 0 && step.held()) {
            step.tellStopped();
            return false;
        }
    }
    QString message = QStringLiteral("Es wurden %1 Buchungen in die FIBU übertragen").arg(std::max(count, 0));
    if (!refused.empty()) {
        message += QStringLiteral("\n\nNicht übertragen, sie bleiben im Kassenbuch:");
        for (const auto &no : refused)
            message += QStringLiteral("\n") + voucherLabel(*no.booking) + QStringLiteral(": ") + no.reason;
    }
    platform::MsgBox(message, refused.empty() ? platform::vbInformation : platform::vbExclamation,
                     QStringLiteral("Hinweis"));
    return true;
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
    {
        const TakeOverStep reading(*members, *year);
        // Handing the cash book over to the accounting is the cash book's own act; a right that could not be read is
        // no answer.
        const bool mayHandOver = members->HasRight(accounts::cashbook::RechtKassenbuch, members->LOGIN());
        if (reading.unread() || (!mayHandOver && !forms::RechtPruefen(members, accounts::cashbook::RechtKassenbuch)))
            return;
        batches.setParentObj(year->Stapel(true, 3));
        if (reading.unread())
            return;
    }
    platform::ShowModal(batches);
    const std::shared_ptr<clsFIBUSTAPELItem> batch = batches.Cancel() ? nullptr : batches.GetStapel();
    if (!batch)
        return;

    accounts::cashbook::fKassenAuswahl boxes(parent);
    {
        const TakeOverStep reading(*members, *year);
        boxes.setParentObj(members->Kasse_Einstellungen_Direkt(
            QStringLiteral("SELECT * FROM KASSE_EINSTELLUNGEN WHERE FIBU_MANDANTNR = ?"), {client->NR()}));
        if (reading.unread())
            return;
    }
    platform::ShowModal(boxes);
    const std::shared_ptr<clsKASSE_EINSTELLUNGENItem> box = boxes.Cancel() ? nullptr : boxes.GetKasse();
    if (!box)
        return;

    fKassenBuchungenGridFIBU choice(parent);
    {
        const TakeOverStep reading(*members, *year);
        choice.setParentObj(box);
        if (reading.unread())
            return;
    }
    platform::ShowModal(choice);
    if (choice.Cancel())
        return;
    const CashBookings chosen = choice.chosenBookings();
    if (outsideBatch(chosen, *year, *batch))
        platform::MsgBox(QStringLiteral("Es gibt Buchungen in der Auswahl, die außerhalb des ausgewählten Stapels "
                                        "liegen. \nDie Verarbeitung wird deswegen abgebrochen."),
                         platform::vbCritical, QStringLiteral("Fehler"));
    else if (!transferChosen(*members, *year, *batch, *box, chosen))
        return;
    // The cash book's screens and the batch list show the new state.
    if (fMDI *frame = shell::CurrentFrame())
        frame->Reload();
}

} // namespace accounting::batches
