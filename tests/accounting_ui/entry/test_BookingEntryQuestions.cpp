// What the entry asks before it changes or drops something: deleting a booking, changing a stored one, and ending
// the entry with a line typed and not saved; what it keeps for the next opening; and a booking another program
// deleted while it was changed here, which is told once and then leaves the entry.

#include "BookingEntryFixture.h"
#include "pattern/ItemBase.h"
#include "SqliteShell.h"

#include "fibu/posting/clsFIBUBUCHUNGENItem.h"
#include "WriteCheck.h"

#include <QCheckBox>
#include <QSignalSpy>

namespace {

using accounting::entry::bapiFIBUSTAPELBUCHUNGEN;

class BookingEntryQuestions : public BookingEntryFixture
{
protected:
    // Two stored bookings of 10,00 and 20,00 from the bank to the cash box.
    void storeTwo()
    {
        for (double amount : {10.0, 20.0}) {
            auto booking = batch->Buchungen()->Add(pattern::StatusNew);
            booking->setBELEG_DAT(day(2026, 1, 10));
            booking->setBUCHTEXT(QStringLiteral("Abhebung"));
            booking->setKONTO(1000);
            booking->setGEGENKONTO(1200);
            booking->setHABEN_SOLL(QStringLiteral("S"));
            booking->setBETRAGSOLL(amount);
            booking->setBETRAGHABEN(amount);
            booking->setLFD_NR(batch->Buchungen()->GetlfdBelegnummer(batch->ID()));
            booking->Apply();
        }
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }
    // Chooses the grid's row of the booking at that position; the form shows it.
    void choose(qint32 position)
    {
        entry().Grid()->setRow(entry().Grid()->RowOfItem(position));
        QApplication::processEvents();
    }
};

TEST_F(BookingEntryQuestions, DeletingAsksFirstAndNoKeepsTheBooking)
{
    storeTwo();
    bapiFIBUSTAPELBUCHUNGEN &form = openEntry();
    ASSERT_EQ(form.Grid()->RowCount(), 3);
    EXPECT_EQ(label("lblSUMMESOLL"), QStringLiteral("30,00"));

    // The new line is no booking to delete: nothing is asked.
    ASSERT_TRUE(userinput::clickButton(*window, "cmdLoeschen"));
    EXPECT_TRUE(messages.empty());

    choose(1);
    ASSERT_EQ(form.CurrentPosition(), 1);
    answers = {platform::vbNo};
    ASSERT_TRUE(userinput::clickButton(*window, "cmdLoeschen"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.back().text, QStringLiteral("Sind Sie sicher, dass Sie die aktuelle Buchung löschen möchten?"));
    EXPECT_EQ(messages.back().style & platform::vbDefaultButton2, platform::vbDefaultButton2) << "No preselected";
    EXPECT_EQ(storedBookings(), 2);

    choose(1);
    answers = {platform::vbYes};
    ASSERT_TRUE(userinput::clickButton(*window, "cmdLoeschen"));
    EXPECT_EQ(storedBookings(), 1);
    EXPECT_EQ(form.Grid()->RowCount(), 2);
    EXPECT_EQ(label("lblSUMMESOLL"), QStringLiteral("20,00"));
    EXPECT_EQ(label("lblSUMMEBUCHUNGEN"), QStringLiteral("Stapel enthält: 1 Buchungen"));
    EXPECT_EQ(form.CurrentPosition(), 2) << "the form shows the new line";
}

TEST_F(BookingEntryQuestions, ChangingAStoredBookingAsksAndNoRestoresIt)
{
    storeTwo();
    bapiFIBUSTAPELBUCHUNGEN &form = openEntry();
    choose(2);
    ASSERT_EQ(field("txtBETRAG")->Text(), QStringLiteral("20,00"));
    ASSERT_TRUE(userinput::typeInto(*field("txtBETRAG")->textBox(), QStringLiteral("25")));
    press(Qt::Key_Plus, Qt::KeypadModifier);

    answers = {platform::vbNo};
    ASSERT_TRUE(userinput::clickButton(*window, "cmdBuchen"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.back().text, QStringLiteral("Sind Sie sicher, dass Sie die selektierte Buchung ändern wollen?"));
    EXPECT_DOUBLE_EQ(batch->Buchungen()->Item(2)->BETRAGSOLL(), 20.0);
    EXPECT_EQ(form.CurrentPosition(), 3) << "the form shows the new line";

    choose(2);
    ASSERT_TRUE(userinput::typeInto(*field("txtBETRAG")->textBox(), QStringLiteral("25")));
    press(Qt::Key_Plus, Qt::KeypadModifier);
    answers = {platform::vbYes};
    ASSERT_TRUE(userinput::clickButton(*window, "cmdBuchen"));
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT SUM(BETRAGSOLL) FROM BUCHUNGEN")).toDouble(), 35.0);
    EXPECT_EQ(label("lblSUMMESOLL"), QStringLiteral("35,00"));
}

TEST_F(BookingEntryQuestions, EndingWithALineTypedAndNotSavedAsksFirst)
{
    struct Case
    {
        const char *what;
        int answer;
        bool closes;
        qint32 stored;
    };
    const Case cases[] = {
        {"Abbrechen keeps the entry open with the line", platform::vbCancel, false, 0},
        {"Nein drops the line", platform::vbNo, true, 0},
        {"Ja saves it first", platform::vbYes, true, 1},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.what);
        openEntry();
        QSignalSpy finished(window.get(), &accounting::entry::conFIBUSBUCHEN::Finished);
        messages.clear();
        ASSERT_TRUE(userinput::typeInto(*field("txtBUCHTEXT")->textBox(), QStringLiteral("Abhebung")));
        ASSERT_TRUE(userinput::typeInto(*field("txtBETRAG")->textBox(), QStringLiteral("5")));
        press(Qt::Key_Plus, Qt::KeypadModifier);
        ASSERT_TRUE(userinput::typeInto(*field("txtKONTO")->textBox(), QStringLiteral("1000")));
        press(Qt::Key_Return);
        ASSERT_TRUE(userinput::typeInto(*field("txtGEGENKONTO")->textBox(), QStringLiteral("1200")));
        window->findChild<QCheckBox *>(QStringLiteral("chkKontoFix"))->setChecked(true);
        // The frame asks by name before it closes the window.
        bool dirty = false;
        ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "IsDirty", Q_RETURN_ARG(bool, dirty)));
        EXPECT_TRUE(dirty);
        answers = {test.answer};
        ASSERT_TRUE(userinput::clickButton(*window, "cmdBeenden"));
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.front().text, QStringLiteral("Aktuelle Änderungen wurden noch nicht gespeichert. Möchten "
                                                        "Sie jetzt Ihre Daten speichern?"));
        EXPECT_EQ(finished.count(), test.closes ? 1 : 0);
        EXPECT_EQ(storedBookings(), test.stored);
        if (!test.closes) {
            EXPECT_EQ(field("txtBUCHTEXT")->Text(), QStringLiteral("Abhebung"));
        } else {
            // The fixed-account switch is stored for the next opening, the unsaved line is gone.
            EXPECT_EQ(yearScalar(QStringLiteral("SELECT KZKONTOFIX FROM STAPEL WHERE ID = ?"), {batch->ID()}).toBool(),
                      true);
            const auto bookings = batch->Buchungen();
            EXPECT_EQ(bookings->CountAll(), test.stored);
        }
        window.reset();
        {
            const writecheck::TestWrites planted("the year's bookings cleared for the next case, by hand");
            year->myDbLayer()->ExecuteSQL(QStringLiteral("DELETE FROM BUCHUNGEN"), {}, QStringLiteral("Test"),
                                          QStringLiteral("reset"));
        }
        batch = year->Stapel(true)->Item(1);
        batch->setKZKONTOFIX(false);
        batch->Apply();
    }
}

// Another program deletes the stored booking that the form shows while its amount is being changed. "Buchen", or
// "Beenden" answered "Ja", tells once that it was deleted; the booking then leaves the grid and the totals, the form
// shows the new line, and nothing is left to ask about: "Beenden" closes without a question.
TEST_F(BookingEntryQuestions, ABookingAnotherProgramDeletedIsToldOnceAndLeavesTheEntry)
{
    struct Case
    {
        const char *what;
        const char *button;
        std::vector<int> answers;
        QStringList asked;
    };
    // The booking is looked for before anything is asked about changing it.
    const QString gone = pattern::ItemBase::rowGoneMessage();
    const QString save = QStringLiteral("Aktuelle Änderungen wurden noch nicht gespeichert. Möchten Sie jetzt Ihre "
                                        "Daten speichern?");
    const Case cases[] = {
        {"Buchen", "cmdBuchen", {}, {gone}},
        {"Beenden, saved first", "cmdBeenden", {platform::vbYes}, {save, gone}},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.what);
        storeTwo();
        ASSERT_FALSE(HasFatalFailure());
        bapiFIBUSTAPELBUCHUNGEN &form = openEntry();
        QSignalSpy finished(window.get(), &accounting::entry::conFIBUSBUCHEN::Finished);
        choose(1);
        const qint32 gone = batch->Buchungen()->Item(1)->ID();
        ASSERT_TRUE(userinput::typeInto(*field("txtBETRAG")->textBox(), QStringLiteral("15")));
        press(Qt::Key_Plus, Qt::KeypadModifier);
        sqliteshell::rows(year->myDbLayer()->DBName(), QStringLiteral("DELETE FROM BUCHUNGEN WHERE ID = %1").arg(gone));

        messages.clear();
        answers.assign(test.answers.begin(), test.answers.end());
        ASSERT_TRUE(userinput::clickButton(*window, test.button));
        QStringList asked;
        for (const ShownMessage &shown : messages)
            asked << shown.text;
        EXPECT_EQ(asked, test.asked);
        EXPECT_EQ(errors.Count(), 0) << errorText();
        EXPECT_EQ(storedBookings(), 1);
        if (finished.count() == 0) {
            EXPECT_EQ(form.Grid()->RowCount(), 2);
            EXPECT_EQ(label("lblSUMMESOLL"), QStringLiteral("20,00"));
            EXPECT_EQ(form.CurrentPosition(), 2) << "the form shows the new line";
            EXPECT_FALSE(form.IsDirty());
            messages.clear();
            ASSERT_TRUE(userinput::clickButton(*window, "cmdBeenden"));
            EXPECT_TRUE(messages.empty()) << lastMessage().toStdString();
        }
        EXPECT_EQ(finished.count(), 1);
        window.reset();
        {
            const writecheck::TestWrites planted("the year's bookings cleared for the next case, by hand");
            year->myDbLayer()->ExecuteSQL(QStringLiteral("DELETE FROM BUCHUNGEN"), {}, QStringLiteral("Test"),
                                          QStringLiteral("reset"));
        }
        batch = year->Stapel(true)->Item(1);
    }
}

TEST_F(BookingEntryQuestions, EndingWithNothingTypedAsksNothing)
{
    openEntry();
    QSignalSpy finished(window.get(), &accounting::entry::conFIBUSBUCHEN::Finished);
    ASSERT_TRUE(userinput::clickButton(*window, "cmdBeenden"));
    EXPECT_TRUE(messages.empty()) << lastMessage().toStdString();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(batch->Buchungen()->CountAll(), 0) << "the new line is not left behind";
}

} // namespace
