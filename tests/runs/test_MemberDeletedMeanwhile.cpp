// The dialogs that start from a member's address, when another user deleted the member after the window offering them
// had read him: the account sheet, the manual booking and donation, the invoices, a returned debit, a letter and a
// donation receipt, and the account sheet's own commands. Each says that the member is gone, opens nothing on him,
// writes nothing and records no error; a booking dialog that was open when he went says so at "Speichern".

#include "invoices/InvoiceScreensFixture.h"

#include "accounts/donations/DonationReceipts.h"
#include "accounts/sheet/fKontoblatt.h"
#include "accounts/sheet/ManualBookingEntry.h"
#include "controls/fAuswahl.h"
#include "dblayer/clsDbLayer.h"
#include "platform/DataGrid.h"
#include "runs/invoices/fRechnungen.h"
#include "runs/invoices/PaymentBookings.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "texts/screens/LetterRecipe.h"
#include "WriteCheck.h"

namespace {

const QString annaGone =
    QStringLiteral("Die Adresse von Anna Müller wurde mittlerweile von einem anderen Benutzer gelöscht.");
const QString bookingsMemberGone =
    QStringLiteral("Die Adresse, zu der diese Angaben gehören, wurde mittlerweile von einem anderen Benutzer gelöscht. "
                   "Die Änderungen wurden nicht gespeichert.");
const QString rowGone = QStringLiteral("Der Datensatz wurde mittlerweile von einem anderen Benutzer gelöscht. Die "
                                       "Änderungen wurden nicht gespeichert.");

class MemberDeletedMeanwhile : public InvoiceScreensFixture
{
protected:
    void SetUp() override
    {
        InvoiceScreensFixture::SetUp();
        // The login may print donation receipts.
        execute(QStringLiteral("INSERT INTO RECHTEZUORDNUNG (ID, ID_USER, NR_RECHT) VALUES (3, 1, 121)"));
        // A donation, for its receipt.
        execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, MITGL_NR, ART, BUCH_DAT, SOLL, HABEN, BS_NR, "
                               "BUCH_TEXT, BJOKZVERARBEITET, KZSTORNIERT, KZKEINESPENDE) VALUES (104, 1, 1001, '2', ?, "
                               "0, 50, 1, 'Spende', False, False, False)"),
                {day(2026, 3, 1)});
    }

    // Another user's program deletes Anna with her rows, through a connection of its own.
    void annaDeletedElsewhere()
    {
        clsDbLayer other;
        other.setErrors(&errors);
        ASSERT_TRUE(other.OpenIt(databasePath, false, true)) << errorText();
        {
            const writecheck::TestWrites planted("another user's change, made by hand");
            for (const char *table : {"BJOURNAL", "BEITRAGSSCHLUESSEL", "ABTEILUNGEN", "RECHNUNGEN", "ADRESSEN"})
                ASSERT_TRUE(
                    other.ExecuteSQL(QStringLiteral("DELETE FROM %1 WHERE ADR_INR = 1").arg(QLatin1String(table)), {},
                                     QStringLiteral("Test"), QStringLiteral("other")))
                    << errorText();
        }
        other.CloseIt();
    }

    // What is stored under Anna's key after the dialog: nothing.
    QString storedForAnna()
    {
        QStringList found;
        for (const char *table : {"ADRESSEN", "BJOURNAL", "RECHNUNGEN", "TXDOKUMENTE", "BEITRAGSSCHLUESSEL"})
            if (const qint32 rows = count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ADR_INR = 1").arg(table)))
                found << QStringLiteral("%1: %2").arg(QLatin1String(table)).arg(rows);
        return found.join(u'|');
    }
};

// Each entry is given Anna as its opener read her, after another user deleted her.
TEST_F(MemberDeletedMeanwhile, EveryDialogFromAnAddressSaysTheMemberIsGoneAndOpensNothing)
{
    const std::shared_ptr<clsADRESSENItem> anna = address(1);
    ASSERT_NE(anna, nullptr);
    const std::shared_ptr<clsBJOURNAL> donations = anna->Kontospenden();
    ASSERT_EQ(donations->CountAll(), 1);
    const std::shared_ptr<clsBJOURNALItem> donation = donations->Item(1);
    const struct
    {
        const char *name;
        std::function<void(const std::shared_ptr<clsADRESSENItem> &)> open;
        QString notice;
    } entries[] = {
        {"Kontoabfrage", [](const auto &anna) { accounts::sheet::showAccountSheet(anna, nullptr); }, annaGone},
        {"Manuelle Buchung", [](const auto &anna) { accounts::sheet::addManualBooking(anna, false, nullptr); },
         annaGone},
        {"Manuelle Spende", [](const auto &anna) { accounts::sheet::addManualBooking(anna, true, nullptr); }, annaGone},
        {"Rechnungen", [](const auto &anna) { runs::invoices::showInvoices(anna, nullptr); }, annaGone},
        {"Rücklastschrift", [](const auto &anna) { runs::invoices::bookReturnedDebit(anna, nullptr); }, annaGone},
        {"Brief schreiben", [](const auto &anna) { textscreens::writeLetter({anna}, 1); }, annaGone},
        {"Spendenbescheinigung",
         [this, donation](const auto &) { accounts::donations::SpendeDrucken(*application, donation, nullptr); },
         rowGone},
    };
    annaDeletedElsewhere();
    for (const auto &entry : entries) {
        SCOPED_TRACE(entry.name);
        messages.clear();
        formsShown.clear();
        entry.open(anna);
        EXPECT_EQ(messageTexts().toStdString(), entry.notice.toStdString());
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.front().title, QStringLiteral("Hinweis"));
        EXPECT_TRUE(formsShown.isEmpty()) << formsShown.join(u',').toStdString();
        EXPECT_EQ(errors.Count(), 0) << errorText();
        EXPECT_EQ(storedForAnna(), QString());
    }
}

// The account sheet was open on Anna when another user deleted her: each of its commands says so and the sheet closes.
TEST_F(MemberDeletedMeanwhile, TheAccountSheetsCommandsSayTheMemberIsGoneAndCloseTheSheet)
{
    for (const char *button : {"cmdManuelleBuchung", "cmdBuchungenVerarbeiten", "cmdBescheinigungen", "cmdLoeschen"}) {
        SCOPED_TRACE(button);
        execute(QStringLiteral("DELETE FROM ADRESSEN"));
        addAddress(1, QStringLiteral("Anna"), QStringLiteral("Müller"), 0, QStringLiteral("RE"));
        messages.clear();
        formsShown.clear();
        int result = -1;
        scripts.push_back([&](QDialog &sheet) {
            annaDeletedElsewhere();
            click(sheet, button);
            result = sheet.result();
        });
        accounts::sheet::showAccountSheet(address(1), nullptr);
        EXPECT_EQ(formsShown, QStringList{QStringLiteral("fKontoblatt")});
        EXPECT_EQ(messageTexts().toStdString(), annaGone.toStdString());
        // Told over the sheet, whose command it was.
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.back().window, QStringLiteral("fKontoblatt"));
        EXPECT_EQ(result, QDialog::Rejected);
        EXPECT_EQ(errors.Count(), 0) << errorText();
        EXPECT_EQ(storedForAnna(), QString());
    }
}

// The invoices of Anna were open when another user deleted her: "Neue Rechnung", the details of her invoice and its
// deletion each say that she is gone, open nothing on her and close the list.
TEST_F(MemberDeletedMeanwhile, TheInvoicesCommandsSayTheMemberIsGoneAndCloseTheList)
{
    for (const char *button : {"cmdNeueRechnung", "cmdDetails", "cmdRecLoeschen"}) {
        SCOPED_TRACE(button);
        execute(QStringLiteral("DELETE FROM ADRESSEN"));
        addAddress(1, QStringLiteral("Anna"), QStringLiteral("Müller"), 0, QStringLiteral("RE"));
        execute(
            QStringLiteral("INSERT INTO RECHNUNGEN (ID, ADR_INR, DATUM, KZBEZAHLT, MAHNSTUFE, ABT_NR) VALUES (7, 1, "
                           "?, FALSE, 0, 1)"),
            {day(2026, 3, 1)});
        messages.clear();
        formsShown.clear();
        answers = {platform::vbYes};
        int result = -1;
        scripts.push_back([&](QDialog &list) {
            auto &invoices = dynamic_cast<runs::invoices::fRechnungen &>(list);
            ASSERT_EQ(invoices.grid()->RowCount(), 1);
            invoices.grid()->setRow(1);
            annaDeletedElsewhere();
            click(list, button);
            result = list.result();
        });
        runs::invoices::showInvoices(address(1), nullptr);
        EXPECT_EQ(formsShown, QStringList{QStringLiteral("fRechnungen")});
        EXPECT_EQ(messageTexts().toStdString(), annaGone.toStdString());
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.back().window, QStringLiteral("fRechnungen"));
        EXPECT_EQ(result, QDialog::Rejected);
        EXPECT_EQ(errors.Count(), 0) << errorText();
        EXPECT_EQ(storedForAnna(), QString());
    }
}

// "Manuelle Buchung hinzufügen" opened the booking dialog on Anna; another user deleted her before "Speichern": no
// error window on the dialog's fields, the notice, nothing booked, and the sheet closes behind the dialog.
TEST_F(MemberDeletedMeanwhile, ABookingDialogOpenWhenTheMemberWentSaysSoAtSpeichernAndWritesNothing)
{
    QStringList noticesAtSave;
    scripts.push_back([](QDialog &sheet) { click(sheet, "cmdManuelleBuchung"); });
    scripts.push_back([](QDialog &form) { dynamic_cast<fAuswahl &>(form).cmdOK_Click(); });
    scripts.push_back([&](QDialog &form) {
        annaDeletedElsewhere();
        const auto save = saveBooking("txtHABEN", QStringLiteral("25,00"));
        save(form);
        noticesAtSave << messageTexts();
    });
    accounts::sheet::showAccountSheet(address(1), nullptr);
    EXPECT_EQ(formsShown, (QStringList{QStringLiteral("fKontoblatt"), QStringLiteral("fAuswahl"),
                                       QStringLiteral("fManuelleBuchung")}));
    EXPECT_EQ(noticesAtSave, QStringList{bookingsMemberGone});
    EXPECT_EQ(messageTexts(), bookingsMemberGone) << "the sheet closes without a further word";
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(storedForAnna(), QString());
}

} // namespace
