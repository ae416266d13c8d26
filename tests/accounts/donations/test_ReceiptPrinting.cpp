// Donation receipts as the donations program makes them: single and collective receipts, their numbers per year,
// which bookings a receipt covers, the letters that hold them, and that a receipt that fails keeps no number.

#include "DonationFixture.h"

#include "accounts/donations/DonationReceipts.h"

namespace {

using accounts::donations::printAllCollectiveReceipts;
using accounts::donations::printAllSingleReceipts;
using accounts::donations::printCollectiveReceipt;
using accounts::donations::printSingleReceipt;

// The calls of a test share one run, so the letters of successive receipts gather in it and can be
// opened together at the end.
class ReceiptPrinting : public DonationFixture
{
protected:
    // Returns the receipt's number, or 0 when no receipt was made.
    qint32 single(qint32 id) { return printSingleReceipt(*application, *booking(id), run); }
    qint32 collective(qint32 id) { return printCollectiveReceipt(*application, *booking(id), run); }
    // The titles and receipt numbers of the run's letters.
    QStringList runLetters()
    {
        // Emptied first, so that the titles returned are those of this run's letters and not of
        // letters opened earlier.
        opened.clear();
        accounts::donations::openReceiptLetters(run);
        return letters();
    }

    accounts::donations::ReceiptRun run;
};

// The year of the booking date chooses the sequence: 31.12.2025 gets 1/2025, 02.01.2026 starts
// again with 1/2026, and 01.04.2026 follows with 2/2026 although its donor and kind differ.
TEST_F(ReceiptPrinting, SingleReceiptsCountPerYearAndAReprintKeepsItsNumber)
{
    add({1, 10, QDate(2025, 12, 31)});
    add({2, 10, QDate(2026, 1, 2)});
    add({3, 20, QDate(2026, 4, 1), 80, QStringLiteral("4"), 7});
    ASSERT_EQ(single(1), 1);
    ASSERT_EQ(single(2), 1);
    ASSERT_EQ(single(3), 2);
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(runLetters(),
              QStringList({QStringLiteral("Neues Dokument: 1/2025"), QStringLiteral("Neues Dokument: 1/2026"),
                           QStringLiteral("Neues Dokument: 2/2026")}));
    for (const auto &document : opened)
        EXPECT_EQ(document->ID_VORLAGE(), receiptTemplate);
    // An older print date is written first, so that the check for today's date proves the reprint
    // stored a new one. A fresh number would have been 3; the reprint returns 1 again.
    execute(QStringLiteral("UPDATE BJOURNAL SET SPENDENDRUCK = ? WHERE ID = 2"), {conv::dateTime(QDate(2026, 1, 5))});
    EXPECT_EQ(single(2), 1);
    EXPECT_EQ(number(2), 1);
    EXPECT_EQ(conv::CDate(scalar(QStringLiteral("SELECT SPENDENDRUCK FROM BJOURNAL WHERE ID = 2"))).date(),
              platform::now().date());
}

// Each booking has one trait that bars it from a receipt. The refusal is quiet: the call returns
// 0, and neither a number, a print date, a letter nor an error is left behind.
TEST_F(ReceiptPrinting, BookingsThatMayNotStandOnAReceiptGetNoNumber)
{
    const struct
    {
        const char *what;
        // The last three values are the debit, the cancelled flag and the flag for no donation.
        // Kind 4 with 7 does get a receipt as a credit in the test above, so "a debit" fails for
        // its amount, and "dues" for its kind 1.
        Donation booking;
    } cases[] = {
        {"cancelled", {1, 10, QDate(2026, 3, 1), 50, QStringLiteral("2"), 1, 0, true}},
        {"marked as no donation", {2, 10, QDate(2026, 3, 1), 50, QStringLiteral("2"), 1, 0, false, true}},
        {"a debit", {3, 10, QDate(2026, 3, 1), 0, QStringLiteral("4"), 7, 30}},
        {"dues", {4, 10, QDate(2026, 3, 1), 50, QStringLiteral("1"), 7}},
        {"an unknown donation kind", {5, 10, QDate(2026, 3, 1), 50, QStringLiteral("2"), 9}},
    };
    for (const auto &c : cases) {
        add(c.booking);
        EXPECT_EQ(single(c.booking.id), 0) << c.what;
        EXPECT_EQ(number(c.booking.id), 0) << c.what;
        EXPECT_FALSE(printed(c.booking.id)) << c.what;
    }
    EXPECT_TRUE(run.letters.empty());
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// Bookings 1, 2 and 3 make up the receipt, 40 + 60 + 25 = 125. Bookings 4 to 9 each miss one
// condition and must stay out of the sum.
TEST_F(ReceiptPrinting, ACollectiveReceiptCoversTheQualifyingCreditsOfItsYearUnderOneNumber)
{
    add({1, 10, QDate(2026, 2, 1), 40});
    add({2, 10, QDate(2026, 5, 1), 60, QStringLiteral("4"), 7});
    add({3, 10, QDate(2026, 6, 1), 25, QStringLiteral("2"), 2});
    add({4, 10, QDate(2026, 6, 2), 0, QStringLiteral("4"), 7, 30});              // a debit
    add({5, 10, QDate(2026, 6, 3), 70, QStringLiteral("2"), 1, 0, false, true}); // no donation
    add({6, 10, QDate(2026, 6, 4), 90, QStringLiteral("2"), 1, 0, true});        // cancelled
    add({7, 10, QDate(2026, 6, 5), 300, QStringLiteral("2"), 3});                // in kind
    add({8, 10, QDate(2027, 1, 5), 15});                                         // next year
    add({9, 20, QDate(2026, 3, 1), 10});                                         // another donor
    // Donor 20's single receipt takes number 1 of 2026 first, so the collective receipt has to get
    // 2: both sorts of receipt count in one sequence.
    ASSERT_EQ(single(9), 1);

    // The call names booking 3, yet the earlier bookings 1 and 2 are covered as well; the booking
    // passed in only tells the donor and the year.
    EXPECT_EQ(collective(3), 2);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    for (const qint32 id : {1, 2, 3}) {
        EXPECT_EQ(number(id), 2) << id;
        EXPECT_TRUE(printed(id)) << id;
    }
    // Booking 9 is not in this list because it carries number 1 from its own receipt.
    for (const qint32 id : {4, 5, 6, 7, 8}) {
        EXPECT_EQ(number(id), 0) << id;
        EXPECT_FALSE(printed(id)) << id;
    }
    ASSERT_FALSE(runLetters().isEmpty());
    // The run also holds the letter of booking 9's receipt, so the collective one is the last.
    EXPECT_EQ(letters().last(), QStringLiteral("Neues Dokument: 2/2026"));
    EXPECT_EQ(opened.back()->TXDatasource()->Item(1)->BETRAG_ZUWENDUNG(), QStringLiteral("125,00 €"));
    // The receipt's later bookings share the number of its first one and can be saved again as any booking.
    const auto shared = booking(3);
    shared->setBuch_Text(QStringLiteral("Spende Sommerfest"));
    shared->Apply(nullptr);
    EXPECT_EQ(errors.Count(), 0) << errorText();
    // The year's next receipt, and the first of the next year.
    add({10, 20, QDate(2026, 8, 1), 20});
    // Three bookings shared number 2, so the next receipt of 2026 is 3 and not 5. Booking 8 lies
    // in 2027 and starts that year with 1.
    EXPECT_EQ(single(10), 3);
    EXPECT_EQ(collective(8), 1);
}

TEST_F(ReceiptPrinting, ACollectiveReceiptWithoutAChosenPeriodShowsItsYear)
{
    add({1, 10, QDate(2026, 2, 1), 40});
    add({2, 10, QDate(2026, 5, 1), 60});
    const struct
    {
        const char *what;
        // The first case passes a default merge, the second one with zero dates at both ends; both
        // must print the same period.
        accounts::donations::ReceiptMerge merge;
    } cases[] = {
        {"no period asked", {}},
        {"the period chooser cancelled", {0, conv::zeroDate().startOfDay(), conv::zeroDate().startOfDay()}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Both are reset for each case, or the second pass would find two opened letters instead
        // of one.
        opened.clear();
        run = {};
        // The second case prints the same two bookings again and so gets number 1 once more.
        ASSERT_EQ(printCollectiveReceipt(*application, *booking(1), run, c.merge), 1) << errorText();
        accounts::donations::openReceiptLetters(run);
        ASSERT_EQ(opened.size(), 1u);
        const auto row = opened.back()->TXDatasource()->Item(1);
        EXPECT_EQ(row->LAUFENDE_NUMMER(), QStringLiteral("1/2026"));
        // The period is the whole calendar year, not the span from the first donation in February
        // to the last in May.
        EXPECT_EQ(row->SPENDENZEITRAUM(), QStringLiteral("01.01.-31.12.2026"));
    }
}

// Three runs go over the same list, and each depends on the numbers and print dates stored by the
// one before.
TEST_F(ReceiptPrinting, ReceiptsForAllListedDonations)
{
    add({1, 10, QDate(2026, 2, 1), 40});
    add({2, 10, QDate(2026, 5, 1), 60});
    add({3, 20, QDate(2026, 6, 1), 25});
    // Cancelled, which leaves donor 20 with booking 3 as the only qualifying one. The collective
    // run therefore passes over this donor.
    add({4, 20, QDate(2026, 7, 1), 35, QStringLiteral("2"), 1, 0, true});
    auto all = std::make_shared<clsBJOURNAL>();
    all->setParent(application.get());
    all->OpenCollection(QStringLiteral("SELECT * FROM BJOURNAL ORDER BY ADR_INR, ID"));

    // Collective receipts skip a donor with a single qualifying donation in the range.
    const auto collectives = printAllCollectiveReceipts(*application, *all, conv::dateTime(QDate(2026, 1, 1)),
                                                        conv::dateTime(QDate(2026, 12, 31)));
    EXPECT_EQ(collectives.receipts, 1);
    ASSERT_EQ(collectives.letters.size(), 1u);
    EXPECT_EQ(collectives.letters[0].document->TITEL(), QStringLiteral("Sammelbestätigung"));
    EXPECT_EQ(number(1), 1);
    EXPECT_EQ(number(2), 1);
    EXPECT_EQ(number(3), 0);

    // The list was opened before the collective run stored its numbers, so it is read again before
    // the single receipts are chosen from it.
    all->Refresh();
    const auto singles = printAllSingleReceipts(*application, *all);
    // Only booking 3 is left: 1 and 2 are already printed and 4 is cancelled. It gets number 2,
    // after the collective receipt's 1.
    EXPECT_EQ(singles.receipts, 1);
    ASSERT_EQ(singles.letters.size(), 1u);
    EXPECT_EQ(singles.letters[0].document->TITEL(), QStringLiteral("Geldspende"));
    EXPECT_EQ(number(3), 2);
    EXPECT_EQ(number(4), 0);
    EXPECT_EQ(errors.Count(), 0) << errorText();

    // A donation numbered before without a print date keeps its number; the next one gets the year's next.
    add({5, 10, QDate(2026, 9, 1), 15});
    add({6, 20, QDate(2026, 9, 2), 15});
    ASSERT_EQ(single(5), 3);
    execute(QStringLiteral("UPDATE BJOURNAL SET SPENDENDRUCK = NULL WHERE ID = 5"));
    all->Refresh();
    const auto again = printAllSingleReceipts(*application, *all);
    // Bookings 1 to 3 have a print date and are left out. Booking 5 of donor 10 comes first in the
    // list with its old 3, then booking 6 of donor 20 with the new 4.
    EXPECT_EQ(again.numbers, (std::vector<qint32>{3, 4}));
    EXPECT_EQ(number(5), 3);
    EXPECT_EQ(number(6), 4);
    EXPECT_TRUE(printed(5));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(ReceiptPrinting, AReceiptWhoseSaveFailsKeepsNoNumber)
{
    add({1, 10, QDate(2026, 2, 1), 40});
    // Read before the UPDATE below, so this object still holds the row's former state when the
    // receipt tries to save it.
    const auto stale = booking(1);
    // Another user changed the booking after it was read: its save is refused.
    execute(QStringLiteral("UPDATE BJOURNAL SET BUCH_TEXT = 'geändert', LAENDERUNG = ? WHERE ID = 1"),
            {conv::dateTime(QDate(2026, 12, 1), QTime(10, 0))});
    EXPECT_EQ(printSingleReceipt(*application, *stale, run), 0);
    EXPECT_GE(errors.Count(), 1);
    EXPECT_EQ(number(1), 0);
    EXPECT_FALSE(printed(1));
    // The number is taken back on the object in memory too, not just absent from the table.
    EXPECT_EQ(stale->Spendennummer(), 0);
    EXPECT_TRUE(run.letters.empty());
}

} // namespace
