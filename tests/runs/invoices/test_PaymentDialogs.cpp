// The returned-debit and payment-receipt dialogs on a small club: a payment books the typed amount on the typed day,
// on the payer's account and on the invoice as one unit, or refuses and writes nothing; the returned-debit dialog
// only hands its fee to its opener.

#include "test_InvoicesFixture.h"
#include "WithScriptedDialogs.h"

#include "controls/basisTextbox.h"
#include "members/MemberRights.h"
#include "runs/invoices/fRuecklastschrift.h"
#include "runs/invoices/fZahlungseingang.h"
#include "tavoro/collection/clsRECHNUNGENItem.h"

#include <functional>

namespace {

using runs::invoices::fRuecklastschrift;
using runs::invoices::fZahlungseingang;

// Types values into the payment and returned-debit dialogs, presses their buttons and checks the
// result, the messages and the rows written. SetUp() stores the user's right and two invoices, and
// pay() takes one of them through loading, typing and saving. The dialogs work on an invoice
// loaded beforehand, which lets a test change the stored row in between. Tests that loop over
// cases share one database, so rows written by one case remain for the next unless the loop
// removes them.
class PaymentDialogs : public WithScriptedDialogs<InvoicesFixture>
{
protected:
    void SetUp() override
    {
        WithScriptedDialogs::SetUp();
        execute(QStringLiteral("INSERT INTO USER (ID, LOGIN) VALUES (1, 'admin')"));
        // Saving a payment depends on this right; the refusal test deletes the row to provoke the
        // message about it.
        execute(QStringLiteral("INSERT INTO RECHTEZUORDNUNG (ID, ID_USER, NR_RECHT) VALUES (1, 1, ?)"),
                {qint32(members::RechtAdresseAendern)});
        // Invoice 5 over two dues keys, invoice 6 over one.
        storeInvoice(5);
        // The arguments are position, invoice, amount and dues key. Invoice 5 comes to 30 + 20 =
        // 50 over keys 10 and 20, invoice 6 to 40 on key 10 alone.
        storePosition(51, 5, 30, 10);
        storePosition(52, 5, 20, 20);
        storeInvoice(6);
        storePosition(61, 6, 40, 10);
    }

    // The payment dialog on the stored invoice with the typed amount and date, after "Speichern"; `meanwhile` runs
    // between loading the invoice and saving.
    std::unique_ptr<fZahlungseingang> pay(qint32 invoice, const QString &amount, const QString &date,
                                          const std::function<void()> &meanwhile = {})
    {
        auto dialog = std::make_unique<fZahlungseingang>();
        dialog->setParentObj(loadInvoice(invoice));
        // Runs after the invoice is loaded and before saving, so the dialog still holds the old
        // state when the stored row changes.
        if (meanwhile)
            meanwhile();
        // The field names mislead: "txtSTICHTAG" takes the amount and "basisTextbox1" the booking
        // date.
        dialog->findChild<basisTextbox *>(QStringLiteral("txtSTICHTAG"))->setText(amount);
        dialog->findChild<basisTextbox *>(QStringLiteral("basisTextbox1"))->setText(date);
        click(*dialog, "cmdSpeichern");
        return dialog;
    }

    // A stored payment adds one row to each table, so a complete one counts 2, a refused one 0,
    // and a 1 would mean half a payment.
    qint32 writtenRows() { return count(QStringLiteral("BJOURNAL")) + count(QStringLiteral("RECHNUNGEN_ZAHLUNGEN")); }
};

// The cases build on each other. Invoice 5 has 50 open: 30 leaves 20 and keeps it unpaid, then 20
// settles it, so the order matters. Invoice 6 is paid with 40,50 against 40, which shows that an
// overpayment settles it too.
TEST_F(PaymentDialogs, APaymentBooksTheTypedAmountOnTheTypedDayOnTheAccountAndTheInvoice)
{
    const struct
    {
        qint32 invoice;
        QString amount;
        QString date;
        qint32 key; // one key of the positions is the payment's, several leave it without
        bool paid;
    } cases[] = {
        {5, QStringLiteral("30,00"), QStringLiteral("01.12.2026"), 0, false},
        {5, QStringLiteral("20"), QStringLiteral("02.12.2026"), 0, true},
        {6, QStringLiteral("40,5"), QStringLiteral("03.12.2026"), 10, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.date.toStdString());
        const auto dialog = pay(c.invoice, c.amount, c.date);
        ASSERT_EQ(errors.Count(), 0) << errorText();
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        // The newest booking is taken to be the one this case wrote, so it has to be read before
        // anything else is booked.
        const qint32 booking = scalar(QStringLiteral("SELECT MAX(ID) FROM BJOURNAL")).toInt();
        const QDateTime day = conv::CDate(c.date);
        // Searching by booking and invoice together checks the link between the two as well as the
        // amount.
        EXPECT_EQ(scalar(QStringLiteral("SELECT BETRAG FROM RECHNUNGEN_ZAHLUNGEN WHERE ID_BJOURNAL = ? AND "
                                        "ID_RECHNUNG = ?"),
                         {booking, c.invoice})
                      .toDouble(),
                  money::Amount::fromText(c.amount)->toDouble());
        EXPECT_EQ(scalar(QStringLiteral("SELECT ADR_INR FROM BJOURNAL WHERE ID = ?"), {booking}).toInt(), 42);
        EXPECT_EQ(conv::CDate(scalar(QStringLiteral("SELECT BUCH_DAT FROM BJOURNAL WHERE ID = ?"), {booking})), day);
        EXPECT_EQ(scalar(QStringLiteral("SELECT BUCH_TEXT FROM BJOURNAL WHERE ID = ?"), {booking}).toString(),
                  QStringLiteral("Zahlungseingang ") + c.date);
        EXPECT_EQ(scalar(QStringLiteral("SELECT BS_NR FROM BJOURNAL WHERE ID = ?"), {booking}).toInt(), c.key);
        EXPECT_EQ(scalar(QStringLiteral("SELECT KZBEZAHLT FROM RECHNUNGEN WHERE ID = ?"), {c.invoice}).toBool(),
                  c.paid);
    }
}

TEST_F(PaymentDialogs, ARefusedPaymentWritesNothing)
{
    const struct
    {
        // More than a label: the loop compares this text to decide when to take the right away and
        // when to change the invoice, so a renamed case must be renamed there too.
        const char *what;
        QString amount;
        QString date;
        QString message;
    } cases[] = {
        {"no amount", QString(), QStringLiteral("01.12.2026"),
         QString::fromUtf8("Bitte geben Sie einen gültigen Betrag ein.")},
        {"nothing paid", QStringLiteral("0,00"), QStringLiteral("01.12.2026"),
         QString::fromUtf8("Bitte geben Sie einen gültigen Betrag ein.")},
        {"no date", QStringLiteral("10,00"), QStringLiteral("kein Datum"),
         QString::fromUtf8("Bitte geben Sie ein gültiges Buchungsdatum ein.")},
        {"another user's change kept", QStringLiteral("10,00"), QStringLiteral("01.12.2026"),
         QString::fromUtf8("Die Daten wurden mittlerweile von einem anderen Benutzer geändert. Möchten Sie trotzdem "
                           "speichern?")},
        {"no right", QStringLiteral("10,00"), QStringLiteral("01.12.2026"),
         QStringLiteral("Sie besitzen kein Recht, Adressen oder Mitglieder zu ändern.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The right is not given back afterwards, so this case has to stay last in the table.
        if (QLatin1String(c.what) == QLatin1String("no right"))
            execute(QStringLiteral("DELETE FROM RECHTEZUORDNUNG"));
        messages.clear();
        // Needed for the question about the other user's change, where "Nein" gives up saving. It
        // is set anew in each round, so no answer carries over.
        answers = {platform::vbNo};
        const auto dialog = pay(6, c.amount, c.date, [&c, this] {
            // A new LAENDERUNG on the stored invoice, written after the dialog loaded it, is what
            // the dialog recognises as another user's change.
            if (QLatin1String(c.what) == QLatin1String("another user's change kept"))
                execute(QStringLiteral("UPDATE RECHNUNGEN SET LAENDERUNG = ? WHERE ID = 6"),
                        {conv::dateTime(QDate(2026, 12, 12), QTime(8, 0))});
        });
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages.front().text, c.message);
        EXPECT_EQ(writtenRows(), 0);
        click(*dialog, "cmdAbbrechen");
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// The window's frame (or Escape) with a typed payment asks as every edit form does: "Nein" books nothing, "Ja" books
// it, "Abbrechen" keeps the window with what was typed.
TEST_F(PaymentDialogs, ClosingThePaymentWindowWithTypedValuesAsksFirst)
{
    const struct
    {
        int answer;
        qint32 rows;
        bool closed;
    } cases[] = {{platform::vbNo, 0, true}, {platform::vbCancel, 0, false}, {platform::vbYes, 2, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        messages.clear();
        fZahlungseingang dialog;
        dialog.setParentObj(loadInvoice(6));
        // The window has to be shown, because the check on isVisible() below tells whether it was
        // closed or kept open.
        dialog.show();
        dialog.findChild<basisTextbox *>(QStringLiteral("txtSTICHTAG"))->setText(QStringLiteral("12,00"));
        dialog.findChild<basisTextbox *>(QStringLiteral("basisTextbox1"))->setText(QStringLiteral("01.12.2026"));
        answers = {c.answer};
        // Qt routes Escape through reject(), so calling it stands in for leaving the window
        // without its own buttons.
        dialog.reject();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages.front().title, QStringLiteral("Frage"));
        EXPECT_EQ(writtenRows(), c.rows);
        EXPECT_EQ(dialog.isVisible(), !c.closed);
        // Clears what "Ja" wrote, payments before the bookings they refer to, so the row count of
        // a following case would start at 0 again.
        execute(QStringLiteral("DELETE FROM RECHNUNGEN_ZAHLUNGEN"));
        execute(QStringLiteral("DELETE FROM BJOURNAL"));
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(PaymentDialogs, TheReturnedDebitDialogHandsItsFeeToItsOpenerAndWritesNothing)
{
    const struct
    {
        const char *what;
        QString typed;
        const char *button;
        bool cancel;
        // The fee follows the typed text whatever the button: 7,50 gives 750 cents even when
        // cancelled. Only the dialog's result tells an accepted fee from an abandoned one.
        qint64 cents;
        bool refused;
    } cases[] = {
        {"a fee", QStringLiteral("7,50"), "cmdSpeichern", false, 750, false},
        {"no fee", QStringLiteral("0"), "cmdSpeichern", false, 0, false},
        {"no amount", QString(), "cmdSpeichern", true, 0, true},
        {"cancelled", QStringLiteral("7,50"), "cmdAbbrechen", true, 750, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        fRuecklastschrift dialog;
        dialog.setParentObj(loadInvoice(6));
        dialog.findChild<basisTextbox *>(QStringLiteral("txtMahnbetrag"))->setText(c.typed);
        click(dialog, c.button);
        // Compares with Accepted only, so a refused entry, where the dialog was not accepted, and
        // a cancelled one count alike.
        EXPECT_EQ(dialog.result() != QDialog::Accepted, c.cancel);
        EXPECT_EQ(dialog.Gebuehr().cents(), c.cents);
        // A fee of 0 is accepted without a message, whereas an empty field is refused with one,
        // although both give 0 cents.
        EXPECT_EQ(messages.size(), c.refused ? 1u : 0u);
        EXPECT_EQ(writtenRows(), 0);
    }
}

} // namespace
