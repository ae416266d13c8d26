// The invoice dialog on stored invoices: only a booking the manual booking dialog saved becomes a payment; the paid
// flag on closing; the commands enabled by the invoice; the letters' template checks.

#include "InvoiceScreensFixture.h"
#include "UserInput.h"

#include "platform/DataGrid.h"
#include "runs/invoices/fRechnung.h"
#include "tavoro/collection/clsRECHNUNGEN.h"
#include "tavoro/collection/clsRECHNUNGEN_ZAHLUNGEN.h"

#include <QPushButton>

using namespace runs::invoices;

// Runs fRechnung on an invoice written straight into the tables and compares what the dialog shows
// with what the tables hold afterwards. storedInvoice() inserts the rows and loads the invoice
// through Anna's address; a test hands it to setParentObj() and then presses the dialog's buttons
// by name. A booking dialog opened by such a click is driven by the next entry in scripts, so the
// entry has to be queued before the click. Messages, errors and the names of shown forms collect
// in lists of the fixture, which the tests compare, or empty before a step whose output they want
// alone.
class InvoiceDialog : public InvoiceScreensFixture
{
protected:
    // An invoice of Anna's of 40,00 with the payments already received.
    std::shared_ptr<clsRECHNUNGENItem> storedInvoice(double paid = 0, qint32 notices = 0)
    {
        // The ID is fixed at 7, so a second call within one test needs the earlier rows deleted
        // first. KZBEZAHLT is stored as FALSE even when paid covers the whole 40,00: setting it is
        // left to the dialog under test.
        execute(QStringLiteral("INSERT INTO RECHNUNGEN (ID, ADR_INR, DATUM, KZBEZAHLT, MAHNSTUFE) VALUES (7, 1, ?, "
                               "FALSE, ?)"),
                {day(2026, 3, 1), notices});
        execute(QStringLiteral("INSERT INTO RECHNUNGEN_POS (ID, ID_RECHNUNG, POS, BS_NR, BETRAG, NOTIZ, "
                               "ZAHLUNGFUER_ADRINR) VALUES (7, 7, 1, 10, 40, 'Jahresbeitrag', 1)"));
        // Without a payment no row is written at all, so the payment count of a fresh invoice is 0
        // and not a row of 0,00.
        if (paid > 0)
            execute(
                QStringLiteral("INSERT INTO RECHNUNGEN_ZAHLUNGEN (ID, ID_RECHNUNG, DATUM, BETRAG) VALUES (7, 7, ?, ?)"),
                {day(2026, 3, 5), paid});
        // One row for each level up to the invoice's own: notices = 4 gives levels 1 to 4, dated 1
        // to 4 April 2026, each without a fee.
        for (qint32 notice = 1; notice <= notices; ++notice)
            execute(QStringLiteral("INSERT INTO RECHNUNGEN_MAHNUNGEN (ID, ID_RECHNUNG, DATUM, MAHNSTUFE, MAHNBETRAG) "
                                   "VALUES (?, 7, ?, ?, 0)"),
                    {notice, day(2026, 4, notice), notice});
        // Loaded after the inserts, so that the collections read the finished rows. address() also
        // stores its collection in the fixture's addresses and drops the one held there before.
        // The result is null when Anna has no open invoice.
        const auto anna = address(1);
        return anna && anna->RechnungenOffen()->CountAll() > 0 ? anna->RechnungenOffen()->Item(1) : nullptr;
    }

    qint32 payments() { return count(QStringLiteral("SELECT COUNT(*) FROM RECHNUNGEN_ZAHLUNGEN")); }
    // Reads the stored column, not the loaded item, so a flag set in memory without being saved
    // does not count.
    bool paidFlag() { return scalar(QStringLiteral("SELECT KZBEZAHLT FROM RECHNUNGEN WHERE ID = 7")).toBool(); }
};

TEST_F(InvoiceDialog, OnlyASavedBookingBecomesAPayment)
{
    const auto invoice = storedInvoice();
    ASSERT_TRUE(invoice);
    fRechnung dialog;
    dialog.setParentObj(invoice);
    // The description joins the position's NOTIZ with the name of the address in
    // ZAHLUNGFUER_ADRINR, here 1 for Anna.
    EXPECT_EQ(find<platform::DataGrid>(dialog, "grdPositionen")->CellText(1, QStringLiteral("Beschreibung")),
              QStringLiteral("Jahresbeitrag (Anna Müller)"));
    const struct
    {
        const char *what;
        std::function<void(QDialog &)> leave;
    } unsaved[] = {
        {"Abbrechen", [](QDialog &form) { click(form, "cmdAbbrechen"); }},
        {"closed through the frame without a change", [](QDialog &form) { form.reject(); }},
    };
    // The fixture has already stored bookings of its own, so the cases compare with this starting
    // count instead of 0.
    const qint32 bookings = count(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL"));
    for (const auto &c : unsaved) {
        SCOPED_TRACE(c.what);
        // Queued before the click, because the booking dialog opens during it. With an empty queue
        // the fixture's formScript would return without touching the form.
        scripts.push_back(c.leave);
        click(dialog, "cmdNeuerZahlungseingang");
        EXPECT_EQ(payments(), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL")), bookings);
        // The loaded collection is checked besides the table: a payment added in memory but not
        // stored would otherwise go unnoticed.
        EXPECT_EQ(invoice->ZAHLUNGSEINGAENGE()->CountAll(), 0);
        EXPECT_EQ(text(dialog, "txtSummeOffen"), QStringLiteral("40,00"));
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();

    // The credit equals the whole open sum, 40,00 - 40,00 = 0,00, which is why the payment button
    // is expected to be disabled afterwards.
    scripts.push_back(saveBooking("txtHABEN", QStringLiteral("40,00")));
    click(dialog, "cmdNeuerZahlungseingang");
    EXPECT_EQ(payments(), 1) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT WKZ FROM BJOURNAL WHERE ID = (SELECT ID_BJOURNAL FROM "
                                    "RECHNUNGEN_ZAHLUNGEN)"))
                  .toString(),
              QStringLiteral("1"));
    EXPECT_FALSE(find<QPushButton>(dialog, "cmdNeuerZahlungseingang")->isEnabled());
    // Stored with the payment, before the dialog closes: a letter printed now finds the invoice paid.
    EXPECT_TRUE(paidFlag());
    click(dialog, "cmdOK");
    EXPECT_TRUE(paidFlag());
}

TEST_F(InvoiceDialog, ClosingMarksOnlyAnInvoicePaidToTheCent)
{
    // Against the position of 40,00 the cases leave 30,00, 0,00 and -5,00 open. The overpaid one
    // separates the two rules: it takes no further payment, yet closing does not mark it paid.
    const struct
    {
        const char *what;
        double paid;
        bool paymentEnabled;
        bool paidAfterClosing;
    } cases[] = {
        {"open", 10, true, false},
        {"paid to the cent", 40, false, true},
        {"overpaid", 45, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // storedInvoice() reuses ID 7, so the previous case's rows have to go first. Dunning rows
        // need no deletion, since these cases create none.
        execute(QStringLiteral("DELETE FROM RECHNUNGEN"));
        execute(QStringLiteral("DELETE FROM RECHNUNGEN_POS"));
        execute(QStringLiteral("DELETE FROM RECHNUNGEN_ZAHLUNGEN"));
        fRechnung dialog;
        dialog.setParentObj(storedInvoice(c.paid));
        EXPECT_EQ(find<QPushButton>(dialog, "cmdNeuerZahlungseingang")->isEnabled(), c.paymentEnabled);
        EXPECT_FALSE(find<QPushButton>(dialog, "cmdMahnDrucken")->isEnabled());
        click(dialog, "cmdOK");
        EXPECT_EQ(paidFlag(), c.paidAfterClosing);
    }
}

// "Schließen" on an invoice paid to the cent whose row another window saved meanwhile (that save writes the paid flag
// itself): the dialog writes nothing over that save, the error says why, and the dialog stays open.
TEST_F(InvoiceDialog, AClosingWhoseWriteFailsKeepsTheDialogOpen)
{
    fRechnung dialog;
    dialog.setParentObj(storedInvoice(40));
    // The address(1) call below replaces the fixture's addresses. This second pointer keeps alive
    // the collection from which the dialog's invoice was loaded.
    const std::shared_ptr<clsADRESSEN> dialogsAddress = addresses;
    // A second, separately loaded item of the same row plays the other window. Its GRUPPIERUNG of
    // 3 is the mark that must still be stored after the dialog's failed write.
    const auto other = address(1)->RechnungenOffen()->Item(1);
    other->setGRUPPIERUNG(3);
    other->Apply();
    // The other window's save has to succeed without an error, so that the errors counted after
    // the click come from the closing.
    ASSERT_EQ(errors.Count(), 0);
    click(dialog, "cmdOK");
    EXPECT_GE(errors.Count(), 1);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(scalar(QStringLiteral("SELECT GRUPPIERUNG FROM RECHNUNGEN WHERE ID = 7")).toInt(), 3);
    errors.Clear();
}

TEST_F(InvoiceDialog, TheLettersCheckTheirTemplates)
{
    const QString noTemplates = QString::fromUtf8("Diese Aktion kann nicht durchgeführt werden, da keine Vorlagen zur "
                                                  "Verfügung stehen. Bitte pflegen Sie zuerst Briefvorlagen ein.");
    // In the first case the settings name template 1 but the table is empty, so the missing
    // templates are reported. In the second a template exists but the settings hold 0, and each
    // letter names its own missing setting.
    const struct
    {
        const char *what;
        bool templates;
        QString settings;
        QString invoiceLetter;
        QString dunningLetter;
    } cases[] = {
        {"no letter templates", false, QStringLiteral("1"), noTemplates, noTemplates},
        {"no templates chosen", true, QStringLiteral("0"),
         QString::fromUtf8("Diese Aktion kann nicht durchgeführt werden, da nicht alle Rechnungsvorlagen in den "
                           "Grundeinstellungen hinterlegt wurden."),
         QString::fromUtf8("Diese Aktion kann nicht durchgeführt werden, da keine Vorlagen für Mahnstufe #1, "
                           "Mahnstufe #2 oder Mahnstufe #3 in den Grundeinstellungen hinterlegt wurden.")},
    };
    fRechnung dialog;
    // One notice is stored because the dunning button is disabled for an invoice without any, and
    // its check could then not be reached.
    dialog.setParentObj(storedInvoice(0, 1));
    ASSERT_TRUE(find<QPushButton>(dialog, "cmdMahnDrucken")->isEnabled());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        execute(QStringLiteral("DELETE FROM TXDOKUMENTE"));
        if (c.templates)
            execute(QStringLiteral("INSERT INTO TXDOKUMENTE (ID, ART, TITEL) VALUES (1, 2, 'Rechnung')"));
        // arg() replaces every occurrence of %1, so the one value goes into all five template
        // columns.
        execute(QStringLiteral("UPDATE EINSTELLUNGEN SET RECHNUNGSVORLAGE = %1, RECHNUNGSVORLAGE_GESAMT = %1, "
                               "VORLAGEMAHNSTUFE1 = %1, VORLAGEMAHNSTUFE2 = %1, VORLAGEMAHNSTUFE3 = %1")
                    .arg(c.settings));
        // The settings were changed by SQL, past the application's loaded objects, so they have to
        // be read again before the click.
        application->Reload();
        messages.clear();
        click(dialog, "cmdRecDrucken");
        click(dialog, "cmdMahnDrucken");
        EXPECT_EQ(messageTexts(), c.invoiceLetter + u'|' + c.dunningLetter);
        // Nothing is opened or closed.
        EXPECT_TRUE(formsShown.isEmpty());
        EXPECT_EQ(messages.back().title, QStringLiteral("Hinweis"));
    }
}

// The court dunning order stage has no letter: "Mahnung neu drucken" closes the dialog without asking anything.
TEST_F(InvoiceDialog, NoQuestionsForADunningLetterBeyondTheThirdLevel)
{
    const qint32 documents = count(QStringLiteral("SELECT COUNT(*) FROM TXDOKUMENTE"));
    // MIN over no rows gives NULL, which count() turns into 0; the assertion below then stops the
    // test instead of storing 0 as the template.
    const qint32 vorlage = count(QStringLiteral("SELECT MIN(ID) FROM TXDOKUMENTE WHERE ART = 2"));
    ASSERT_GT(vorlage, 0);
    // All three levels get an existing template, so a missing one cannot be the reason that no
    // letter is written for level 4.
    execute(QStringLiteral("UPDATE EINSTELLUNGEN SET VORLAGEMAHNSTUFE1 = ?, VORLAGEMAHNSTUFE2 = ?, "
                           "VORLAGEMAHNSTUFE3 = ?"),
            {vorlage, vorlage, vorlage});
    application->Reload();
    fRechnung dialog;
    dialog.setParentObj(storedInvoice(0, 4));
    ASSERT_TRUE(find<QPushButton>(dialog, "cmdMahnDrucken")->isEnabled());
    QSignalSpy closed(&dialog, &QDialog::finished);
    click(dialog, "cmdMahnDrucken");
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(formsShown.isEmpty()) << formsShown.join(u'|').toStdString();
    EXPECT_TRUE(messages.empty()) << messageTexts().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TXDOKUMENTE")), documents);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// "Neuer Zahlungseingang" typed as a volunteer types it: the booking text the dialog proposes, "Zahlungseingang"
// and the day, follows each day typed until the user types a text of his own; the amount "7.50" is 7,50. Each case
// is read back from the stored booking.
TEST_F(InvoiceDialog, ThePaymentsTextFollowsItsDateUntilTheUserChangesIt)
{
    const auto invoice = storedInvoice();
    ASSERT_TRUE(invoice);
    // In the second case the proposed text has to move on from the first day to 02.12.2026. In the
    // third the typed text stays, while the day typed after it is still stored as 20.12.2026.
    const struct
    {
        const char *what;
        std::vector<std::pair<const char *, QString>> typed; // field, keys, in the order typed
        QString storedText;
        QDate storedDay;
    } cases[] = {
        {"the day typed without points",
         {{"txtBUCH_DAT", QStringLiteral("19122026")}, {"txtHABEN", QStringLiteral("7.50")}},
         QStringLiteral("Zahlungseingang 19.12.2026"),
         QDate(2026, 12, 19)},
        {"the day typed twice",
         {{"txtBUCH_DAT", QStringLiteral("1.12.26")},
          {"txtHABEN", QStringLiteral("7.50")},
          {"txtBUCH_DAT", QStringLiteral("02122026")}},
         QStringLiteral("Zahlungseingang 02.12.2026"),
         QDate(2026, 12, 2)},
        {"a text of the user's own, then the day",
         {{"txtBUCH_TEXT", QStringLiteral("Überweisung Anna")},
          {"txtBUCH_DAT", QStringLiteral("20122026")},
          {"txtHABEN", QStringLiteral("7.50")}},
         QStringLiteral("Überweisung Anna"),
         QDate(2026, 12, 20)},
    };
    // One dialog and one invoice serve all cases, so the payments add up: 3 x 7,50 = 22,50 of
    // 40,00. The invoice stays open throughout, and the payment button with it.
    fRechnung dialog;
    dialog.setParentObj(invoice);
    userinput::open(dialog);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Messages are not cleared between the cases; an unchanged count shows that neither the
        // typing nor the saving brought up a message.
        const size_t asked = messages.size();
        scripts.push_back([&c](QDialog &form) {
            userinput::open(form);
            // The order of the entries matters: the last case types the text before the day, to
            // show that a later day leaves it alone.
            for (const auto &[field, keys] : c.typed)
                EXPECT_TRUE(userinput::typeAndLeave(*find<basisTextbox>(form, field), keys)) << field;
            find<basisCheckbox>(form, "chkKeinBS")->setValue(QStringLiteral("1"));
            EXPECT_TRUE(userinput::clickButton(form, "cmdSpeichern"));
        });
        ASSERT_TRUE(userinput::clickButton(dialog, "cmdNeuerZahlungseingang"));
        EXPECT_EQ(messages.size(), asked) << lastMessage().toStdString();
        // Earlier cases' payments are still stored on the invoice, so the highest booking ID picks
        // the one just saved. Without any payment MAX gives NULL, read as 0, and the assertion
        // below stops the test.
        const qint32 booking =
            scalar(QStringLiteral("SELECT MAX(ID_BJOURNAL) FROM RECHNUNGEN_ZAHLUNGEN WHERE ID_RECHNUNG = 7")).toInt();
        ASSERT_GT(booking, 0) << errorText();
        EXPECT_EQ(scalar(QStringLiteral("SELECT BUCH_TEXT FROM BJOURNAL WHERE ID = ?"), {booking}).toString(),
                  c.storedText);
        EXPECT_EQ(scalar(QStringLiteral("SELECT BUCH_DAT FROM BJOURNAL WHERE ID = ?"), {booking}).toDate(),
                  c.storedDay);
        // 7.5 has an exact binary form, so comparing the doubles for equality is reliable here.
        EXPECT_EQ(scalar(QStringLiteral("SELECT HABEN FROM BJOURNAL WHERE ID = ?"), {booking}).toDouble(), 7.5);
        // The payments' grid shows one day for the payment, in its date and its text.
        EXPECT_EQ(
            scalar(QStringLiteral("SELECT DATUM FROM RECHNUNGEN_ZAHLUNGEN WHERE ID_BJOURNAL = ?"), {booking}).toDate(),
            c.storedDay);
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();
}
