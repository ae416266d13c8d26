// The invoice dialog on stored invoices: only a booking the manual booking dialog saved becomes a payment; the paid
// flag on closing; the commands enabled by the invoice; the letters' template checks.

#include "InvoiceScreensFixture.h"

#include "platform/DataGrid.h"
#include "runs/invoices/fRechnung.h"
#include "tavoro/collection/clsRECHNUNGEN.h"
#include "tavoro/collection/clsRECHNUNGEN_ZAHLUNGEN.h"

#include <QPushButton>

using namespace runs::invoices;

class InvoiceDialog : public InvoiceScreensFixture
{
protected:
    // An invoice of Anna's of 40,00 with the payments already received.
    std::shared_ptr<clsRECHNUNGENItem> storedInvoice(double paid = 0, qint32 notices = 0)
    {
        execute(QStringLiteral("INSERT INTO RECHNUNGEN (ID, ADR_INR, DATUM, KZBEZAHLT, MAHNSTUFE) VALUES (7, 1, ?, "
                               "FALSE, ?)"),
                {day(2026, 3, 1), notices});
        execute(QStringLiteral("INSERT INTO RECHNUNGEN_POS (ID, ID_RECHNUNG, POS, BS_NR, BETRAG, NOTIZ, "
                               "ZAHLUNGFUER_ADRINR) VALUES (7, 7, 1, 10, 40, 'Jahresbeitrag', 1)"));
        if (paid > 0)
            execute(
                QStringLiteral("INSERT INTO RECHNUNGEN_ZAHLUNGEN (ID, ID_RECHNUNG, DATUM, BETRAG) VALUES (7, 7, ?, ?)"),
                {day(2026, 3, 5), paid});
        for (qint32 notice = 1; notice <= notices; ++notice)
            execute(QStringLiteral("INSERT INTO RECHNUNGEN_MAHNUNGEN (ID, ID_RECHNUNG, DATUM, MAHNSTUFE, MAHNBETRAG) "
                                   "VALUES (?, 7, ?, ?, 0)"),
                    {notice, day(2026, 4, notice), notice});
        const auto anna = address(1);
        return anna && anna->RechnungenOffen()->CountAll() > 0 ? anna->RechnungenOffen()->Item(1) : nullptr;
    }

    qint32 payments() { return count(QStringLiteral("SELECT COUNT(*) FROM RECHNUNGEN_ZAHLUNGEN")); }
    bool paidFlag() { return scalar(QStringLiteral("SELECT KZBEZAHLT FROM RECHNUNGEN WHERE ID = 7")).toBool(); }
};

TEST_F(InvoiceDialog, OnlyASavedBookingBecomesAPayment)
{
    const auto invoice = storedInvoice();
    ASSERT_TRUE(invoice);
    fRechnung dialog;
    dialog.setParentObj(invoice);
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
    const qint32 bookings = count(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL"));
    for (const auto &c : unsaved) {
        SCOPED_TRACE(c.what);
        scripts.push_back(c.leave);
        click(dialog, "cmdNeuerZahlungseingang");
        EXPECT_EQ(payments(), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL")), bookings);
        EXPECT_EQ(invoice->ZAHLUNGSEINGAENGE()->CountAll(), 0);
        EXPECT_EQ(text(dialog, "txtSummeOffen"), QStringLiteral("40,00"));
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();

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
    const std::shared_ptr<clsADRESSEN> dialogsAddress = addresses;
    const auto other = address(1)->RechnungenOffen()->Item(1);
    other->setGRUPPIERUNG(3);
    other->Apply();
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
    dialog.setParentObj(storedInvoice(0, 1));
    ASSERT_TRUE(find<QPushButton>(dialog, "cmdMahnDrucken")->isEnabled());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        execute(QStringLiteral("DELETE FROM TXDOKUMENTE"));
        if (c.templates)
            execute(QStringLiteral("INSERT INTO TXDOKUMENTE (ID, ART, TITEL) VALUES (1, 2, 'Rechnung')"));
        execute(QStringLiteral("UPDATE EINSTELLUNGEN SET RECHNUNGSVORLAGE = %1, RECHNUNGSVORLAGE_GESAMT = %1, "
                               "VORLAGEMAHNSTUFE1 = %1, VORLAGEMAHNSTUFE2 = %1, VORLAGEMAHNSTUFE3 = %1")
                    .arg(c.settings));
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
    const qint32 vorlage = count(QStringLiteral("SELECT MIN(ID) FROM TXDOKUMENTE WHERE ART = 2"));
    ASSERT_GT(vorlage, 0);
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
