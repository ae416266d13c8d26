// The accounting's cash-book transfer: the cash box chooser, the batch chooser with its new batch, and the posting
// of handed-over cash bookings into the chosen batch.

#include "CashAccountingFixture.h"
#include "OtherUser.h"
#include "SqliteShell.h"

#include "accounts/cashbook/CashBoxHandOver.h"
#include "accounts/cashbook/fKassenAuswahl.h"
#include "accounts/cashbook/fKasseStapelauswahl.h"
#include "controls/basisTextbox.h"
#include "fibu/posting/clsFIBUBUCHUNGEN.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "platform/DataGrid.h"
#include "tavoro/cash/clsKASSE_BUCHUNGEN.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGEN.h"
#include "WriteCheck.h"

#include <QPushButton>

#include <algorithm>
#include <functional>
#include <iostream>
#include <numeric>

namespace {

using namespace accounts::cashbook;

// Drives the accounting's choosers through their fields and buttons, then posts cash bookings into
// a batch of the accounting year. The helpers store boxes, bookings and batches through the
// program's own objects, and the tests compare what those objects report with what the databases
// hold. Two databases are involved: scalar() asks the one with the cash book, yearScalar() the one
// of the year. The derived fixture further down adds a box with bookings already handed over,
// because the posting passes over a booking still in the cash book. Errors and messages collect in
// the base fixture, so loops over cases clear what they are about to check.
class CashChoosers : public CashAccountingFixture
{
protected:
    // Links the box to client 3001, year 2026 and cash account 1000, the values the later SQL
    // filter and the posted entries are checked against. It is saved before it is returned, so the
    // database already holds it when a test queries for it or adds bookings.
    std::shared_ptr<clsKASSE_EINSTELLUNGENItem> cashBox(qint32 nr, const QString &name)
    {
        auto box = application->Kasse_Einstellungen()->Add(pattern::StatusNew);
        box->setNR(nr);
        box->setNAME(name);
        box->setFIBU_MANDANTNR(3001);
        box->setFIBU_BUCHUNGSJAHR(2026);
        box->setFIBU_KASSENKONTO(1000);
        box->Apply();
        return box;
    }

    // Adds one stored booking to the box. Callers give either a receipt or an expense and leave
    // the other amount at 0; a tax key of 0 stands for a booking without tax.
    std::shared_ptr<clsKASSE_BUCHUNGENItem> cashBooking(clsKASSE_EINSTELLUNGENItem &box, double in, double out,
                                                        qint32 contra, qint32 tax, const QDateTime &date)
    {
        auto booking = box.Buchungen()->Add(pattern::StatusNew);
        booking->setEINNAHMEN(in);
        booking->setAUSGABEN(out);
        // The count already includes the booking added above, so the first one of a box gets
        // voucher number 1 and the text "Beleg 1". entry() finds posted bookings by this number,
        // so the order in which a test creates its bookings matters.
        booking->setBELEGNR(box.Buchungen()->CountAll());
        booking->setBELEGDATUM(date);
        booking->setBUCHUNGSTEXT(QStringLiteral("Beleg %1").arg(box.Buchungen()->CountAll()));
        booking->setGEGENKONTO(contra);
        booking->setNR_STEUER(tax);
        booking->Apply();
        return booking;
    }

    // Stores a batch under a number given by the test rather than one from the year's counter. The
    // start must not lie after the end, or the save is refused.
    std::shared_ptr<clsFIBUSTAPELItem> batch(qint32 nr, const QDateTime &von, const QDateTime &bis)
    {
        auto item = year->Stapel()->Add(pattern::StatusNew);
        item->setNR(nr);
        item->setNAME(QStringLiteral("Stapel %1").arg(nr));
        item->setVON(von);
        item->setBIS(bis);
        item->Apply();
        return item;
    }

    // Finds the button by its object name, which must exist in the dialog. The click runs the
    // connected slot before it returns, so a test can read Cancel() and the choice on the next
    // line.
    static void click(QDialog &dialog, const char *button)
    {
        dialog.findChild<QPushButton *>(QLatin1String(button))->click();
    }
    static void type(QDialog &dialog, const char *field, const QString &text)
    {
        dialog.findChild<basisTextbox *>(QLatin1String(field))->setText(text);
    }

    // Counts the stored rows, not the items of the year's list in memory, so a batch that was
    // added but never saved does not count.
    qint32 batchRows() { return yearScalar(QStringLiteral("SELECT COUNT(*) FROM STAPEL")).toInt(); }
};

TEST_F(CashChoosers, TheCashBoxChooserListsTheStoredStockAndInsistsOnAChoice)
{
    auto box = cashBox(1, QStringLiteral("Vereinsheim"));
    box->setBESTAND(250.5);
    box->Apply();
    // A booking after the last save moves the balance, not the stock shown.
    cashBooking(*box, 40, 0, 8400, 0, day(2026, 3, 1));
    cashBox(2, QStringLiteral("Sportfest"));

    fKassenAuswahl chooser;
    // A chooser without a list shows an empty grid, and OK then gives a hint and leaves the dialog
    // cancelled instead of reporting a box.
    chooser.setParentObj(nullptr);
    EXPECT_EQ(chooser.grid()->RowCount(), 0);
    click(chooser, "cmdOK");
    EXPECT_EQ(lastMessage(), QStringLiteral("Sie haben keine Kasse aus der Liste ausgewählt."));
    EXPECT_EQ(messages.back().title, QStringLiteral("Hinweis"));
    EXPECT_TRUE(chooser.Cancel());
    EXPECT_EQ(chooser.GetKasse(), nullptr);

    // Both boxes were made for client 3001, so the filter returns both.
    chooser.setParentObj(application->Kasse_Einstellungen_Direkt(
        QStringLiteral("SELECT * FROM KASSE_EINSTELLUNGEN WHERE FIBU_MANDANTNR = ?"), {3001}));
    ASSERT_EQ(chooser.grid()->RowCount(), 2);
    chooser.grid()->setRow(1);
    EXPECT_EQ(chooser.grid()->CellValue(1, QStringLiteral("BESTAND")).toDouble(), 250.5);
    // An amount with its cents, as every amount of the program shows.
    EXPECT_EQ(chooser.grid()->CellText(1, QStringLiteral("BESTAND")), QStringLiteral("250,50"));
    click(chooser, "cmdOK");
    EXPECT_FALSE(chooser.Cancel());
    ASSERT_TRUE(chooser.GetKasse());
    EXPECT_EQ(chooser.GetKasse()->NAME(), QStringLiteral("Vereinsheim"));

    // Cancelling after an accepted choice must turn the result back to cancelled; a caller relies
    // on Cancel() to know whether the choice counts.
    click(chooser, "cmdAbbrechen");
    EXPECT_TRUE(chooser.Cancel());
}

TEST_F(CashChoosers, TheBatchChooserTakesARowOrMakesANewBatchFromTwoDates)
{
    // One use of the chooser: what is selected and typed, and what must come out. Row 0 means that
    // no row is selected.
    struct Case
    {
        const char *name;
        bool withBatches;
        int row;
        QString von;
        QString bis;
        QString message; // the hint shown, "" for none
        qint32 chosenNr; // the batch reported, 0 for none
        bool created;    // a new batch "Kassenbuchungen" was stored
    };
    // The start date is checked first and its hint ends the attempt: with both dates missing, the
    // last message is this one and not the hint for the end date.
    const QString vonHint = QStringLiteral("Die Eingabe im Feld DATUM VON ist ungültig, bitte korrigieren Sie Ihre "
                                           "Eingabe.");
    const QString bisHint = QStringLiteral("Die Eingabe im Feld DATUM BIS ist ungültig, bitte korrigieren Sie Ihre "
                                           "Eingabe.");
    // The cases share one year and depend on their order. With batches 7 and 3 stored, the first
    // case makes number 8. The last case finds the table empty and still gets 9, because 8 has
    // been handed out before.
    const Case cases[] = {
        {"row and dates: a new batch, the row unused", true, 1, "01.03.2026", "31.03.2026", "", 8, true},
        {"row without dates: the row's batch", true, 2, "", "", "", 3, false},
        {"no row, no dates", true, 0, "", "", vonHint, 0, false},
        {"no row, no end", true, 0, "01.03.2026", "", bisHint, 0, false},
        // The year's counter hands out no number twice, not even one whose batch was deleted.
        {"no row, dates, every batch deleted", false, 0, "01.03.2026", "31.03.2026", "", 9, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The inner block limits this announcement of a write by hand to the one DELETE; the
            // program's own writes that follow are not covered by it.
            const writecheck::TestWrites planted("the year's batches cleared for the next case, by hand");
            ASSERT_TRUE(year->myDbLayer()->ExecuteSQL(QStringLiteral("DELETE FROM STAPEL"), {}, QStringLiteral("Test"),
                                                      QStringLiteral("cases")));
        }
        if (c.withBatches) {
            // Stored out of number order: the new number is one above the highest, not above the last read.
            batch(7, day(2026, 1, 1), day(2026, 1, 31));
            batch(3, day(2026, 2, 1), day(2026, 2, 28));
        }
        // Counted after the case's own batches are stored, so the difference checked below is the
        // chooser's doing alone.
        const qint32 before = batchRows();
        messages.clear();
        fKasseStapelauswahl chooser;
        chooser.MyBJ = year;
        chooser.setParentObj(year->Stapel(true, 3));
        chooser.grid()->setRow(c.row);
        type(chooser, "txtDatumVon", c.von);
        type(chooser, "txtDatumBis", c.bis);
        click(chooser, "cmdOK");

        EXPECT_EQ(lastMessage(), c.message);
        // Cancel() and GetStapel() have to agree: a case that chooses no batch must report
        // cancelled and a null batch together.
        EXPECT_EQ(chooser.Cancel(), c.chosenNr == 0);
        ASSERT_EQ(chooser.GetStapel() != nullptr, c.chosenNr != 0);
        EXPECT_EQ(batchRows(), before + (c.created ? 1 : 0));
        // The cases that end in a hint have no batch to look at, and the checks below dereference
        // it.
        if (!chooser.GetStapel())
            continue;
        EXPECT_EQ(chooser.GetStapel()->NR(), c.chosenNr);
        if (!c.created)
            continue;
        const auto made = chooser.GetStapel();
        EXPECT_GT(made->ID(), 0);
        EXPECT_EQ(made->NAME(), QStringLiteral("Kassenbuchungen"));
        // The note contains the day of creation, so this text holds only while the program's
        // current date is 13.12.2026.
        EXPECT_EQ(made->NOTIZ(),
                  QStringLiteral("Angelegt aus den Kassenbuchungen der Mitgliederverwaltung am 13.12.2026"));
        EXPECT_EQ(made->VON().date(), QDate(2026, 3, 1));
        EXPECT_EQ(made->BIS().date(), QDate(2026, 3, 31));
        EXPECT_EQ(made->Buchungsjahr(), QStringLiteral("2026"));
        // Reads the name back by ID to show that the new batch is stored in the year's database
        // and not just filled in memory.
        EXPECT_EQ(yearScalar(QStringLiteral("SELECT NAME FROM STAPEL WHERE ID = ?"), {made->ID()}).toString(),
                  QStringLiteral("Kassenbuchungen"));
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// Both dates are valid on their own, so the chooser accepts the fields and the refusal comes from
// saving the batch. That path reports through the error list, and the unsaved batch must neither
// be offered as the choice nor stay in the year's list.
TEST_F(CashChoosers, ANewBatchWhoseSaveFailedIsRefusedAndNotReported)
{
    fKasseStapelauswahl chooser;
    chooser.MyBJ = year;
    chooser.setParentObj(year->Stapel(true, 3));
    // An end before the start: the batch refuses to be saved.
    type(chooser, "txtDatumVon", QStringLiteral("31.03.2026"));
    type(chooser, "txtDatumBis", QStringLiteral("01.03.2026"));
    click(chooser, "cmdOK");

    EXPECT_TRUE(chooser.Cancel());
    EXPECT_EQ(chooser.GetStapel(), nullptr);
    EXPECT_EQ(batchRows(), 0);
    EXPECT_GT(errors.Count(), 0);
    EXPECT_EQ(year->Stapel()->CountAll(), 0) << "the refused batch left the year's list";
}

// Two users making a batch of cash bookings at the same moment, each in a process of its own, round after round:
// each batch gets a number of its own, and the numbers run on without a gap.
TEST_F(CashChoosers, TwoUsersMakingBatchesAtOnceGetANumberEach)
{
    constexpr int rounds = 20;
    // Returns the number as text, since the other process answers in lines of text. A failure
    // returns a sentence instead, which toInt() rejects below and the assertion then prints.
    const auto make = [this](clsFIBUBUCHUNGSJAHRItem &in) {
        const auto made = newCashBatch(in, day(2026, 3, 1), day(2026, 3, 31), QStringLiteral("2026"));
        return made ? QString::number(made->NR()) : QStringLiteral("kein Stapel: ") + errorText();
    };
    // The club is closed before the second process starts, and each side opens the year anew, so
    // neither works on a connection opened before the split.
    closeClub();
    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> theirs;
    OtherUser other;
    ASSERT_TRUE(other.start([&](const QString &) {
        if (!theirs)
            theirs = reopenedYear();
        return theirs ? make(*theirs) : QStringLiteral("kein Buchungsjahr: ") + errorText();
    }));
    year = reopenedYear();
    ASSERT_TRUE(year) << errorText();
    QList<int> numbers;
    for (int round = 0; round < rounds; ++round) {
        // The other side is told to start before this side makes its own batch, and its answer is
        // fetched only afterwards. Waiting for the answer first would run the two one after the
        // other and test nothing.
        other.tell(QStringLiteral("anlegen"));
        const QString mine = make(*year);
        const QString their = other.nextLine();
        bool mineOk = false;
        bool theirOk = false;
        numbers << mine.toInt(&mineOk) << their.toInt(&theirOk);
        ASSERT_TRUE(mineOk) << mine.toStdString();
        ASSERT_TRUE(theirOk) << their.toStdString();
    }
    other.end();

    // Which side gets the lower number in a round is left open, so the numbers are sorted.
    // Compared with 1 to 40 for 20 rounds, a number given twice shows up as well as a gap.
    std::sort(numbers.begin(), numbers.end());
    QList<int> expected(2 * rounds);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(numbers, expected);
    EXPECT_EQ(batchRows(), 2 * rounds);
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT COUNT(DISTINCT NR) FROM STAPEL")).toInt(), 2 * rounds);
    EXPECT_EQ(errors.Count(), 0) << errorText();
    // Rows minus distinct numbers gives the count of duplicates, which is 0 when the checks above
    // hold.
    std::cout << "[ figures  ] " << rounds << " rounds of two users making a batch at once: " << batchRows()
              << " batches, "
              << batchRows() - yearScalar(QStringLiteral("SELECT COUNT(DISTINCT NR) FROM STAPEL")).toInt()
              << " numbers given twice\n";
}

// Starts each test with one box and three bookings: a receipt and an expense handed over to the
// accounting, and a third still in the cash book. The target batch is stored and still empty.
class CashBoxHandOver : public CashChoosers
{
protected:
    void SetUp() override
    {
        CashChoosers::SetUp();
        box = cashBox(1, QStringLiteral("Vereinsheim"));
        receipt = cashBooking(*box, 119, 0, 8400, 3, day(2026, 3, 2));
        expense = cashBooking(*box, 0, 12.5, 4900, 0, day(2026, 3, 3));
        kept = cashBooking(*box, 5, 0, 8400, 0, day(2026, 3, 4));
        // The hand-over must come before any posting, which takes only bookings that have left the
        // cash book. If it fails, the assertion ends SetUp and GoogleTest skips the test body, so
        // no test runs without its target batch.
        ASSERT_EQ(box->Uebergeben({receipt, expense}), 2) << errorText();
        target = batch(1, day(2026, 3, 1), day(2026, 3, 31));
    }

    // Collects the bookings handed over but not yet posted. The list counts from 1, the vector
    // from 0, so waiting()[0] is the receipt and waiting()[1] the expense.
    std::vector<std::shared_ptr<clsKASSE_BUCHUNGENItem>> waiting()
    {
        const auto list = box->FIBU_Buchungen();
        std::vector<std::shared_ptr<clsKASSE_BUCHUNGENItem>> result;
        for (qint32 position = 1; position <= list->CountAll(); ++position)
            result.push_back(list->Item(position));
        return result;
    }

    // Reads the posted entry with this voucher number as values in the order of the SELECT, for
    // instance 0 for KONTO and 3 for BETRAGSOLL. An empty list means that nothing was posted. The
    // loop bound of 11 must follow the number of columns selected.
    QVariantList entry(double belegNr)
    {
        const DBRecordsetPtr rows = year->myDbLayer()->OpenRecordset(
            QStringLiteral("SELECT KONTO, GEGENKONTO, HABEN_SOLL, BETRAGSOLL, BETRAGHABEN, STEUERBETRAG, STEUERKONTO, "
                           "NR_STEUER, BUCHTEXT, WKZ, STAPELNR FROM BUCHUNGEN WHERE BELEG_NR = ?"),
            {belegNr}, QStringLiteral("Test"), QStringLiteral("entry"));
        QVariantList values;
        if (rows && rows->RecordCount() > 0)
            for (int column = 0; column < 11; ++column)
                values << rows->Value(column);
        return values;
    }

    // Asks the cash book's database, so it shows the stored marks independently of the booking
    // objects in memory.
    qint32 postedCash()
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM KASSE_BUCHUNGEN WHERE KZGEBUCHT = TRUE")).toInt();
    }

    std::shared_ptr<clsKASSE_EINSTELLUNGENItem> box;
    std::shared_ptr<clsKASSE_BUCHUNGENItem> receipt, expense, kept;
    std::shared_ptr<clsFIBUSTAPELItem> target;
};

TEST_F(CashBoxHandOver, HandedOverBookingsBecomeBatchBookingsAndAreMarkedPosted)
{
    EXPECT_EQ(handOverCashBox(*year, *target, *box, {receipt, expense, kept}), 2) << errorText();

    // The receipt debits the cash account with its gross amount; the 19 % contained go to the tax account.
    const QVariantList in = entry(1);
    ASSERT_EQ(in.size(), 11);
    EXPECT_EQ(in[0].toInt(), 1000);
    EXPECT_EQ(in[1].toInt(), 8400);
    EXPECT_EQ(in[2].toString(), QStringLiteral("S"));
    EXPECT_DOUBLE_EQ(in[3].toDouble(), 119.0);
    // The net amount is 119 / 1.19 = 100, which leaves 19 as tax; BETRAGSOLL keeps the gross
    // amount.
    EXPECT_DOUBLE_EQ(in[4].toDouble(), 100.0);
    EXPECT_DOUBLE_EQ(in[5].toDouble(), 19.0);
    EXPECT_EQ(in[6].toInt(), 1776);
    EXPECT_EQ(in[7].toInt(), 3);
    EXPECT_EQ(in[8].toString(), QStringLiteral("Beleg 1"));
    EXPECT_EQ(in[9].toString(), QStringLiteral("EUR"));
    // STAPELNR refers to the batch by its ID, not by the number NR that users see.
    EXPECT_EQ(in[10].toInt(), target->ID());
    // The expense credits it, without tax.
    const QVariantList out = entry(2);
    ASSERT_EQ(out.size(), 11);
    EXPECT_EQ(out[2].toString(), QStringLiteral("H"));
    EXPECT_DOUBLE_EQ(out[3].toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(out[4].toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(out[5].toDouble(), 0.0);
    EXPECT_EQ(out[6].toInt(), 0);
    // The booking still in the cash book was passed over.
    EXPECT_TRUE(entry(3).isEmpty());
    EXPECT_EQ(postedCash(), 2);
    // The mark has to reach the object in memory too, not just the row counted above.
    EXPECT_TRUE(receipt->KZGEBUCHT());
    box->Reload();
    EXPECT_EQ(box->FIBU_Buchungen()->CountAll(), 0);
    // Posted already: a second run posts nothing.
    EXPECT_EQ(handOverCashBox(*year, *target, *box, {receipt, expense}), 0);
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN")).toInt(), 2);
}

TEST_F(CashBoxHandOver, ABookingTheBatchRefusesLeavesBothSidesAsTheyWere)
{
    // A contra account the year lacks: the batch refuses that booking, so none of them is written.
    expense->setGEGENKONTO(4711);
    expense->Apply();
    const auto bookings = waiting();
    ASSERT_EQ(bookings.size(), 2u);
    EXPECT_EQ(handOverCashBox(*year, *target, *box, bookings), -1);
    EXPECT_GT(errors.Count(), 0);
    // The receipt comes first and would be accepted by itself, so an empty table shows that the
    // whole transfer was taken back.
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN")).toInt(), 0);
    EXPECT_EQ(postedCash(), 0);
    for (const auto &booking : bookings)
        EXPECT_FALSE(booking->KZGEBUCHT());
    EXPECT_EQ(target->Buchungen()->CountAll(), 0);

    // Once the account is right, the same bookings go through.
    errors.Clear();
    // The correction goes to the object that is passed in again; the second one waiting is the
    // expense.
    bookings[1]->setGEGENKONTO(4900);
    bookings[1]->Apply();
    EXPECT_EQ(handOverCashBox(*year, *target, *box, bookings), 2) << errorText();
    EXPECT_EQ(postedCash(), 2);
}

// The batch bookings and the cash bookings' marks are one unit over the two files: whatever stops it leaves both as
// they were, as the sqlite3 shell reads them, and the same bookings go through once the cause is gone.
TEST_F(CashBoxHandOver, AStoppedTransferLeavesBothFilesAsTheyWere)
{
    const QString cashFile = application->context().DBLayer()->DBName();
    const QString yearFile = year->myDbLayer()->DBName();
    // Shortens SQLite's wait for a lock to 200 milliseconds, so the cases with a locked file fail
    // quickly instead of holding up the test.
    ASSERT_TRUE(year->myDbLayer()->ExecuteNative(QStringLiteral("PRAGMA busy_timeout = 200"), {},
                                                 QStringLiteral("Test"), QStringLiteral("wait")));
    // Changes the row by SQL, past the booking object, which still says it is not posted. The
    // transfer can only notice this by checking the database while it writes.
    const auto markTaken = [this](bool taken) {
        {
            const writecheck::TestWrites planted(
                "a cash booking marked taken over by hand, as the accounting's side would");
            ASSERT_TRUE(application->context().DBLayer()->ExecuteSQL(
                QStringLiteral("UPDATE KASSE_BUCHUNGEN SET KZGEBUCHT = ? WHERE ID = ?"), {taken, expense->ID()},
                QStringLiteral("Test"), QStringLiteral("markTaken")));
        }
    };
    std::unique_ptr<sqliteshell::Holder> other;
    // The locks stop the transfer at different points. In SQLite's rollback-journal mode a reader
    // lets others write but blocks their commit, BEGIN IMMEDIATE blocks other writers from the
    // start, and BEGIN EXCLUSIVE shuts out readers as well.
    const struct
    {
        const char *what;
        std::function<void()> arrange;
    } cases[] = {
        {"the cash book's file read by another program",
         [&] { other = std::make_unique<sqliteshell::Holder>(cashFile); }},
        {"the cash book's file written by another program",
         [&] { other = std::make_unique<sqliteshell::Holder>(cashFile, QStringLiteral("BEGIN EXCLUSIVE")); }},
        {"the year's file read by another program", [&] { other = std::make_unique<sqliteshell::Holder>(yearFile); }},
        {"the year's file held for writing by another program",
         [&] { other = std::make_unique<sqliteshell::Holder>(yearFile, QStringLiteral("BEGIN IMMEDIATE")); }},
        {"the year's file written by another program",
         [&] { other = std::make_unique<sqliteshell::Holder>(yearFile, QStringLiteral("BEGIN EXCLUSIVE")); }},
        {"the expense taken over meanwhile by another user", [&] { markTaken(true); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        errors.Clear();
        c.arrange();
        // A failed ASSERT inside the lambdas only leaves the lambda, so the loop has to ask for it
        // here before it goes on.
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(handOverCashBox(*year, *target, *box, {receipt, expense}), -1);
        // Let go, and the expense waiting again, before the files are read.
        other.reset();
        // Runs after each case, including those that never set the mark, where it writes the value
        // already there.
        markTaken(false);
        EXPECT_GT(errors.Count(), 0);
        // The shell reads through a connection of its own, so it sees only what was committed to
        // the file.
        EXPECT_EQ(sqliteshell::value(yearFile, QStringLiteral("SELECT count(*) FROM BUCHUNGEN")), QStringLiteral("0"));
        EXPECT_EQ(
            sqliteshell::value(cashFile, QStringLiteral("SELECT count(*) FROM KASSE_BUCHUNGEN WHERE KZGEBUCHT <> 0")),
            QStringLiteral("0"));
        EXPECT_EQ(target->Buchungen()->CountAll(), 0);
        EXPECT_FALSE(receipt->KZGEBUCHT());
        EXPECT_FALSE(expense->KZGEBUCHT());
    }

    errors.Clear();
    // The same objects are used again without a reload, so an open transaction or a mark left in
    // memory by a stopped attempt would show up here.
    EXPECT_EQ(handOverCashBox(*year, *target, *box, {receipt, expense}), 2) << errorText();
    EXPECT_EQ(sqliteshell::value(yearFile, QStringLiteral("SELECT count(*) FROM BUCHUNGEN")), QStringLiteral("2"));
    EXPECT_EQ(sqliteshell::value(cashFile, QStringLiteral("SELECT count(*) FROM KASSE_BUCHUNGEN WHERE KZGEBUCHT <> 0")),
              QStringLiteral("2"));
    EXPECT_TRUE(receipt->KZGEBUCHT() && expense->KZGEBUCHT());
}

// The batch has a number but was never saved, so there is no stored row for the bookings to belong
// to. The transfer must fail with -1 before either database changes.
TEST_F(CashBoxHandOver, ABatchThatIsNotStoredTakesNothing)
{
    auto unsaved = year->Stapel()->Add(pattern::StatusNew);
    unsaved->setNR(2);
    EXPECT_EQ(handOverCashBox(*year, *unsaved, *box, waiting()), -1);
    EXPECT_EQ(postedCash(), 0);
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN")).toInt(), 0);
}

} // namespace
