// The manual booking dialog: a payment saved with what a save renews beyond its row, and cancelling, which writes
// nothing and never marks a booking deleted.

#include "AccountSheetFixture.h"
#include "StoredRows.h"
#include "UserInput.h"

#include "accounts/sheet/bapiKONTOBLATT.h"
#include "accounts/sheet/fKontoblatt.h"
#include "accounts/sheet/fManuelleBuchung.h"
#include "controls/basisCheckbox.h"
#include "controls/basisTextbox.h"
#include "controls/fAuswahl.h"
#include "platform/Clock.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/members/clsADRESSEN.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QGroupBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

using accounts::sheet::fManuelleBuchung;

namespace {

// Fills in the manual booking dialog through its named widgets, saves or cancels, and then
// compares the tables and the objects in memory with what was expected. A booking starts as an
// item added to a collection of the member; its kind (ART) is set before setParentObj() hands it
// to the dialog. After a click on cmdSpeichern, Cancel() is false when the save went through and
// true when it was refused. The last two tests start from the account sheet instead, where
// formScript fills in the dialogs that the sheet opens.
class ManualBookingTest : public AccountSheetFixture
{
protected:
    // The name must be the object name of a basisTextbox inside the dialog: findChild() gives null
    // for anything else, and the callers use the result unchecked.
    basisTextbox *field(QWidget &dialog, const char *name)
    {
        return dialog.findChild<basisTextbox *>(QLatin1String(name));
    }
    // QPushButton::click() does nothing on a disabled button, so a test that relies on the click
    // also relies on the button being enabled.
    void click(QWidget &dialog, const char *name) { dialog.findChild<QPushButton *>(QLatin1String(name))->click(); }
    // Counts the stored rows of all accounts, so it is only meaningful as a comparison of before
    // and after.
    qint32 bookings() { return scalar(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL")).toInt(); }
    // A new payment on the member's dues key 10.
    static std::shared_ptr<clsBJOURNALItem> duesPayment(clsADRESSENItem &owner)
    {
        // Add() puts the item into the owner's own collection, which is how the dialog's booking
        // is tied to an account; kind and key have to be there before the dialog gets it.
        const auto payment = owner.Kontobuchungen()->Add(pattern::StatusNew);
        payment->setART(QStringLiteral("1"));
        payment->setBS_NR(10);
        return payment;
    }
};

// The booking date is left as the dialog filled it in, and only amount and text are typed. The
// payment must change rows other than its own: the earlier bookings on the same key become
// processed once the key's debits and credits are equal.
TEST_F(ManualBookingTest, PaymentThatSettlesTheKeyIsSavedAndMarksTheKeysBookingsProcessed)
{
    const auto anna = member();
    const auto journal = anna->Kontobuchungen();
    const auto payment = journal->Add(pattern::StatusNew);
    payment->setART(QStringLiteral("1"));
    payment->setBS_NR(10);
    fManuelleBuchung dialog;
    dialog.setParentObj(payment);
    // The title says "Neue" because the item is still StatusNew; a stored booking is titled
    // without it.
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Neue manuelle Buchung"));
    EXPECT_EQ(field(dialog, "txtBUCH_DAT")->Text(), platform::today().toString(QStringLiteral("dd.MM.yyyy")));
    field(dialog, "txtHABEN")->setText(QStringLiteral("40,00"));
    field(dialog, "txtBUCH_TEXT")->setText(QStringLiteral("Restzahlung"));
    click(dialog, "cmdSpeichern");

    // An assertion that stops the test, since the queries below mean nothing when the save was
    // refused; the last message then gives the reason.
    ASSERT_FALSE(dialog.Cancel()) << lastMessage().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT HABEN FROM BJOURNAL WHERE BUCH_TEXT = 'Restzahlung'")).toDouble(), 40.0);
    // 120 debited, 80 + 40 paid on key 10: all three settled; the other kind stays open.
    EXPECT_TRUE(processed(1));
    EXPECT_TRUE(processed(2));
    EXPECT_FALSE(processed(3));
}

// The booking, the processed marks it completes and the invoices its balance settles are one save: when the last of
// them (an invoice marked paid) cannot be written, none of them stands.
TEST_F(ManualBookingTest, APaymentThatSettlesTheAccountStandsWithItsMarksAndPaidInvoicesOrNotAtAll)
{
    // 120 + 10 debited, 80 + 10 credited: a payment of 40 on key 10 settles the key and the account.
    book(6, QStringLiteral("3"), 0.0, 10.0, 0, day(2026, 1, 21), QStringLiteral("Gutschrift"));
    // An unpaid invoice on the same account 42. With 130 debited and 90 credited, 40 is open,
    // exactly the amount typed below, so the save has to go on to this row as well.
    execute(QStringLiteral("INSERT INTO RECHNUNGEN (ID, ADR_INR, DATUM, KZBEZAHLT, MAHNSTUFE) VALUES (1, 42, ?, FALSE, "
                           "0)"),
            {day(2026, 2, 1)});
    const auto invoicePaid = [this] { return scalar(QStringLiteral("SELECT KZBEZAHLT FROM RECHNUNGEN")).toBool(); };
    const qint32 before = bookings();
    const auto payment = duesPayment(*member());
    // A QPointer turns null when the collection is destroyed, so the later comparison proves both
    // that the collection still lives and that the payment still belongs to it.
    const QPointer<pattern::CollectionBase> journal = payment->ParentCollection();
    fManuelleBuchung dialog;
    dialog.setParentObj(payment);
    field(dialog, "txtHABEN")->setText(QStringLiteral("40,00"));
    field(dialog, "txtBUCH_TEXT")->setText(QStringLiteral("Restzahlung"));
    // ABORT in an SQLite trigger takes back only the statement that failed and leaves earlier ones
    // of the same transaction in place. The booking and its marks therefore vanish only if the
    // save itself rolls them back. Inserting and reading invoices stay possible.
    ASSERT_TRUE(db().ExecuteNative(QStringLiteral("CREATE TRIGGER refuse_paid BEFORE UPDATE ON RECHNUNGEN BEGIN "
                                                  "SELECT RAISE(ABORT, 'gesperrt'); END"),
                                   {}, QStringLiteral("Test"), QStringLiteral("trigger")));
    click(dialog, "cmdSpeichern");
    EXPECT_TRUE(dialog.Cancel()) << "the window stays open with what was typed";
    EXPECT_GT(errors.Count(), 0);
    EXPECT_EQ(bookings(), before);
    // Bookings 1 and 2 are the ones that the payment would have completed on key 10; their marks
    // must go back together with the new row.
    EXPECT_FALSE(processed(1));
    EXPECT_FALSE(processed(2));
    EXPECT_FALSE(invoicePaid());
    // The booking stays the member's new one, as typed.
    EXPECT_EQ(payment->Status(), pattern::StatusNew);
    EXPECT_TRUE(journal && payment->ParentCollection() == journal);
    EXPECT_EQ(field(dialog, "txtHABEN")->Text(), QStringLiteral("40,00"));

    // Saved again in the same window once the invoice can be written: all three stand.
    errors.Clear();
    ASSERT_TRUE(db().ExecuteNative(QStringLiteral("DROP TRIGGER refuse_paid"), {}, QStringLiteral("Test"),
                                   QStringLiteral("trigger")));
    // The same dialog and the same item are used again with nothing retyped, so this also shows
    // that the failed attempt left both usable.
    click(dialog, "cmdSpeichern");
    EXPECT_FALSE(dialog.Cancel()) << errorText();
    // The error list was emptied before this second save, so a count of zero speaks for this
    // attempt alone.
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(bookings(), before + 1);
    // Exactly one row carries the text: the refused attempt left none behind and the repeated one
    // did not insert twice.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL WHERE BUCH_TEXT = 'Restzahlung'")).toInt(), 1);
    EXPECT_TRUE(processed(1));
    EXPECT_TRUE(processed(2));
    EXPECT_TRUE(invoicePaid());
}

TEST_F(ManualBookingTest, APaymentLeavesTheMemberAsStoredSoThatHisOpenRecordShowsTheNewBalance)
{
    const auto anna = member();
    // The starting state is checked first, because an item that was already edited would make the
    // same check after the save worthless.
    ASSERT_EQ(anna->Status(), pattern::StatusUnchanged);
    fManuelleBuchung dialog;
    dialog.setParentObj(duesPayment(*anna));
    // A typed date instead of the prefilled one, so that the member's last payment date can be
    // seen to come from the booking.
    field(dialog, "txtBUCH_DAT")->setText(QStringLiteral("03.12.2026"));
    field(dialog, "txtHABEN")->setText(QStringLiteral("25,00"));
    field(dialog, "txtBUCH_TEXT")->setText(QStringLiteral("Zahlung"));
    click(dialog, "cmdSpeichern");
    ASSERT_FALSE(dialog.Cancel()) << lastMessage().toStdString();

    // The member record holds this very item: one that counted as edited would never be read again.
    EXPECT_EQ(anna->Status(), pattern::StatusUnchanged);
    EXPECT_FALSE(anna->IsDirty());
    // Checked twice on purpose: here the value held in memory, and after ReadAgain() the value
    // that was really stored. If the save had renewed only one of them, one check would fail.
    EXPECT_EQ(anna->LZT_ZAHL().date(), QDate(2026, 12, 3));
    ASSERT_NE(anna->ParentCollection(), nullptr);
    EXPECT_TRUE(anna->ParentCollection()->ReadAgain(*anna));
    EXPECT_EQ(anna->LZT_ZAHL().date(), QDate(2026, 12, 3));
    // The open balance in memory is compared with the column and not with a fixed number, because
    // the point is that the two agree.
    EXPECT_DOUBLE_EQ(
        anna->OFFEN(),
        scalar(QStringLiteral("SELECT OFFEN FROM ADRESSEN WHERE ADR_INR = ?"), {anna->ADR_INR()}).toDouble());
}

// An amount is typed but no text. The refusal must come before anything is written, which the
// unchanged row count shows.
TEST_F(ManualBookingTest, MissingTextIsRefusedWithTheBookingsMessageAndNothingIsWritten)
{
    const auto anna = member();
    const auto payment = anna->Kontobuchungen()->Add(pattern::StatusNew);
    payment->setART(QStringLiteral("1"));
    payment->setBS_NR(10);
    fManuelleBuchung dialog;
    dialog.setParentObj(payment);
    field(dialog, "txtHABEN")->setText(QStringLiteral("40,00"));
    const qint32 before = bookings();
    click(dialog, "cmdSpeichern");
    EXPECT_TRUE(dialog.Cancel());
    EXPECT_EQ(lastMessage(), QStringLiteral("Bitte geben Sie einen Buchungstext ein."));
    EXPECT_EQ(bookings(), before);
}

TEST_F(ManualBookingTest, CancellingDropsANewBookingAndRestoresAnExistingOneWithoutMarkingItDeleted)
{
    const auto anna = member();
    const auto journal = anna->Kontobuchungen();
    // Counted before the new item is added, so the same number after cancelling means that the
    // item has left the collection again.
    const qint32 count = journal->CountAll();
    const auto fresh = journal->Add(pattern::StatusNew);
    fresh->setART(QStringLiteral("1"));
    {
        // The inner block destroys the dialog before the collection is looked at, so whatever
        // closing the window does is part of the result.
        fManuelleBuchung dialog;
        dialog.setParentObj(fresh);
        field(dialog, "txtBUCH_TEXT")->setText(QStringLiteral("Verworfen"));
        click(dialog, "cmdAbbrechen");
    }
    EXPECT_EQ(journal->CountAll(), count);

    const auto existing = journal->Item(1);
    // Positions in the collection start at 1 and are not IDs; this makes sure that the item edited
    // here is the row with ID 1 that is queried at the end.
    ASSERT_EQ(existing->ID(), 1);
    {
        fManuelleBuchung dialog;
        dialog.setParentObj(existing);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Manuelle Buchung"));
        field(dialog, "txtBUCH_TEXT")->setText(QStringLiteral("Geändert"));
        click(dialog, "cmdAbbrechen");
    }
    // The text was changed in the dialog only, so the old one must be back on the shared item and
    // not just in the table.
    EXPECT_EQ(existing->Buch_Text(), QStringLiteral("Jahresbeitrag"));
    EXPECT_NE(existing->Status(), pattern::StatusDeleted);
    // A later save of the collection leaves the booking where it is.
    journal->Apply();
    // An edit or a deletion left pending on the item would have been written by Apply(): the query
    // would then find "Geändert" or no row at all.
    EXPECT_EQ(scalar(QStringLiteral("SELECT BUCH_TEXT FROM BJOURNAL WHERE ID = 1")).toString(),
              QStringLiteral("Jahresbeitrag"));
}

TEST_F(ManualBookingTest, DonationLocksTheDebitHidesTheKeyWaiverAndShowsTheInKindFrame)
{
    const auto anna = member();
    // Taken from the donations collection this time; together with ART "2" it makes the dialog
    // name a Spende in its title instead of a Buchung.
    const auto donation = anna->Kontospenden()->Add(pattern::StatusNew);
    donation->setART(QStringLiteral("2"));
    donation->setBS_NR(3);
    fManuelleBuchung dialog;
    dialog.setParentObj(donation);
    // isVisible() is false for every child of a window that is not shown. Without show() the check
    // on the waiver would pass for the wrong reason and the one on the in-kind frame would fail.
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Neue manuelle Spende"));
    EXPECT_TRUE(field(dialog, "txtSOLL")->ReadOnly());
    EXPECT_FALSE(dialog.findChild<basisCheckbox *>(QStringLiteral("chkKeinBS"))->isVisible());
    EXPECT_TRUE(dialog.findChild<QGroupBox *>(QStringLiteral("fraSachspende"))->isVisible());
}

TEST_F(ManualBookingTest, APaymentOfTheOwnPayerGoesToAMemberHePaysFor)
{
    // Ben is paid for by Anna; Carla pays for herself.
    execute(
        QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, VORNAME, NAME1, ORT, ZAHLART, WKZ, "
                       "KZEHEMALIG) VALUES (2, 44, 42, 8, 'Ben', 'Becker', 'Kassel', 'RE', 1, FALSE), "
                       "(3, 45, 45, 9, 'Carla', 'Dorn', 'Kassel', 'RE', 1, FALSE)"));
    // Ben gets a key 10 of his own under ADR_INR 44, so that the key list has something to offer
    // once he is chosen.
    execute(QStringLiteral("INSERT INTO BEITRAGSSCHLUESSEL (ID, ADR_INR, NR_BS, ART, NR_ABTEILUNG) "
                           "VALUES (2, 44, 10, 'B', 0)"));
    const auto anna = member();
    fManuelleBuchung dialog;
    dialog.setParentObj(duesPayment(*anna));
    basisTextbox *concerned = field(dialog, "txtMITGL_NR");
    basisTextbox *key = field(dialog, "txtBS");
    EXPECT_FALSE(concerned->ReadOnly());
    EXPECT_EQ(concerned->ButtonCaption(), QStringLiteral("Wähle"));
    // The members Anna pays for, and those whose dues her account holds.
    EXPECT_TRUE(concerned->AuswahlSQL().contains(QStringLiteral("ZAHL_ADINR = ?")));
    // One value for each of the two conditions, both Anna's ADR_INR 42: once as the payer, once as
    // the account.
    EXPECT_EQ(concerned->AuswahlValues(), (QVariantList{42, 42}));

    // Emits the field's own signal with a member number, which stands for a choice from the list
    // without opening the selection window.
    const auto pick = [concerned](const QString &number) {
        bool useDefault = true;
        Q_EMIT concerned->ItemSelected(number, useDefault);
    };
    // A number nobody holds empties the field and takes the key field's list away.
    pick(QStringLiteral("99"));
    // The bad number comes first, so the valid pick that follows also shows that the key field's
    // list comes back.
    EXPECT_EQ(concerned->Text(), QString());
    EXPECT_EQ(key->ButtonCaption(), QString());
    pick(QStringLiteral("8"));
    EXPECT_EQ(concerned->Text(), QStringLiteral("Ben Becker"));
    EXPECT_EQ(concerned->Caption2(), QStringLiteral("8"));
    EXPECT_EQ(key->ButtonCaption(), QStringLiteral("Wähle"));
    // The key list now asks for ADR_INR 44, Ben's, and not 42: the keys offered follow the member
    // concerned, while the account stays the payer's.
    EXPECT_EQ(key->AuswahlValues(), QVariantList{44.0});

    field(dialog, "txtHABEN")->setText(QStringLiteral("30,00"));
    field(dialog, "txtBUCH_TEXT")->setText(QStringLiteral("Beitrag Ben"));
    click(dialog, "cmdSpeichern");
    ASSERT_FALSE(dialog.Cancel()) << lastMessage().toStdString();
    // The payment stays on Anna's account and names Ben.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ADR_INR FROM BJOURNAL WHERE BUCH_TEXT = 'Beitrag Ben'")).toInt(), 42);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MITGL_NR FROM BJOURNAL WHERE BUCH_TEXT = 'Beitrag Ben'")).toInt(), 8);
    // The field shows "Ben Becker", but the row stores the surname first.
    EXPECT_EQ(scalar(QStringLiteral("SELECT NAME FROM BJOURNAL WHERE BUCH_TEXT = 'Beitrag Ben'")).toString(),
              QStringLiteral("Becker, Ben"));

    // A member paid for by another, and a donation, offer no choice.
    auto ben = std::make_shared<clsADRESSEN>();
    ben->setParent(application.get());
    ben->OpenCollection(QString(), 2);
    // Ben's ZAHL_ADINR is 42 and not his own 44, which makes him a member paid for by another; the
    // kind is the same as in Anna's payment above.
    const auto hisPayment = ben->Item(1)->Kontobuchungen()->Add(pattern::StatusNew);
    hisPayment->setART(QStringLiteral("1"));
    fManuelleBuchung forBen;
    forBen.setParentObj(hisPayment);
    EXPECT_TRUE(field(forBen, "txtMITGL_NR")->ReadOnly());
    EXPECT_EQ(field(forBen, "txtMITGL_NR")->ButtonCaption(), QString());
    // Anna again, who was offered the choice for a payment. Only ART differs, so it is the kind of
    // booking that locks the field here.
    const auto donation = anna->Kontobuchungen()->Add(pattern::StatusNew);
    donation->setART(QStringLiteral("2"));
    fManuelleBuchung forDonation;
    forDonation.setParentObj(donation);
    EXPECT_TRUE(field(forDonation, "txtMITGL_NR")->ReadOnly());
}

TEST_F(ManualBookingTest, SheetAddsANormalDuesBookingThroughTheChoice)
{
    // Runs for every dialog the sheet opens, so it has to be set before the sheet is started. It
    // tells the two apart by type: the choice takes its first row and returns, and any other form
    // is treated as the booking dialog.
    formScript = [this](QDialog &form) {
        if (auto *choice = qobject_cast<fAuswahl *>(&form)) {
            choice->lstWerte()->setCurrentRow(0);
            choice->cmdOK_Click();
            return;
        }
        field(form, "txtSOLL")->setText(QStringLiteral("12,50"));
        field(form, "txtBUCH_TEXT")->setText(QStringLiteral("Nachberechnung"));
        // No dues key is entered in this booking, so the key waiver is ticked before saving.
        form.findChild<basisCheckbox *>(QStringLiteral("chkKeinBS"))->setValue(QStringLiteral("1"));
        click(form, "cmdSpeichern");
    };
    accounts::sheet::fKontoblatt sheet;
    sheet.setParentObj(member());
    sheet.XX_ManuelleBuchung();
    // Two forms mean the choice and then the booking dialog; one would mean that the choice led
    // nowhere.
    EXPECT_EQ(formsShown.size(), 2) << lastMessage().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT ART FROM BJOURNAL WHERE BUCH_TEXT = 'Nachberechnung'")).toString(),
              QStringLiteral("1"));
    // Nothing hands the member to the sheet again, so the sheet itself has to bring its grid up to
    // date after the booking.
    EXPECT_EQ(sheet.bapiKONTOBLATT_Buchungen()->Grid()->ItemCount(), 4);
}

// "Neue Buchung" of the account sheet: a dues key typed by its number (or its name) into "Beitragsschlüssel" is
// taken when the field is left, as if it had been chosen, and stored with the booking; a number the member holds no
// key of is refused with a message and stores nothing.
TEST_F(ManualBookingTest, ADuesKeyTypedByItsNumberIsTakenAndOneTheMemberLacksIsRefused)
{
    // The second case shows that the name is matched without regard to case and replaced by the
    // key's proper spelling; the third shows that the field is emptied.
    const struct
    {
        const char *typed;
        const char *shown;  // what the field shows after it was left
        const char *stored; // the booking's stored key, nullptr when nothing is stored
    } cases[] = {{"10", "Grundbeitrag", "10"}, {"grundbeitrag", "Grundbeitrag", "10"}, {"99", "", nullptr}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // Without this the rows of the earlier passes would still be found in the pass for "99",
        // which expects none. The messages are emptied for the same reason: the first one is read
        // at the end.
        execute(QStringLiteral("DELETE FROM BJOURNAL WHERE BUCH_TEXT = 'Nachzahlung'"));
        messages.clear();
        QString shown;
        // Holds this pass's case and the variable shown by reference, so each pass installs a
        // script of its own.
        formScript = [&](QDialog &form) {
            if (auto *choice = qobject_cast<fAuswahl *>(&form)) {
                choice->lstWerte()->setCurrentRow(0);
                choice->cmdOK_Click();
                return;
            }
            userinput::open(form);
            EXPECT_TRUE(userinput::typeAndLeave(*field(form, "txtHABEN"), QStringLiteral("15,00")));
            EXPECT_TRUE(userinput::typeAndLeave(*field(form, "txtBUCH_TEXT"), QStringLiteral("Nachzahlung")));
            EXPECT_TRUE(userinput::typeAndLeave(*field(form, "txtBS"), QString::fromUtf8(c.typed)));
            // Lets work queued by leaving the field finish before its text is read.
            QApplication::processEvents();
            shown = field(form, "txtBS")->Text();
            answers = {platform::vbNo};
            EXPECT_TRUE(userinput::clickButton(form, "cmdSpeichern"));
            // The form is still visible only when the save was refused; cancelling then closes it
            // so that the sheet can go on.
            if (form.isVisible())
                EXPECT_TRUE(userinput::clickButton(form, "cmdAbbrechen"));
        };
        accounts::sheet::fKontoblatt sheet;
        sheet.setParentObj(member());
        userinput::open(sheet);
        EXPECT_TRUE(userinput::clickButton(sheet, "cmdManuelleBuchung"));
        EXPECT_EQ(shown, QString::fromUtf8(c.shown));
        const std::string stored = storedRows(
            db().DBName(), QStringLiteral("SELECT BS_NR FROM BJOURNAL WHERE BUCH_TEXT = 'Nachzahlung' COLLATE BINARY"));
        // No matching row gives an empty string, which is what a null stored key stands for in the
        // table of cases.
        EXPECT_EQ(stored, c.stored ? std::string(c.stored) : std::string());
        if (!c.stored) {
            // Stops here when there is no message, since front() must not be called on an empty
            // list.
            ASSERT_FALSE(messages.empty());
            // The first message is the one from leaving the key field; the save comes later and
            // may add its own.
            EXPECT_EQ(messages.front().text, QStringLiteral("„99“ ist keiner der Beitragsschlüssel des Mitglieds. "
                                                            "Bitte geben Sie die Nummer eines seiner "
                                                            "Beitragsschlüssel ein oder wählen Sie ihn mit „Wähle“."));
        }
    }
}

} // namespace
