// Donation receipts as the donations program prints them: single and collective receipts, their numbers per year,
// which bookings a receipt covers, and that a receipt that fails keeps no number.

#include "DonationFixture.h"

#include "accounts/donations/DonationReceipts.h"

namespace {

using accounts::donations::printAllCollectiveReceipts;
using accounts::donations::printAllSingleReceipts;
using accounts::donations::printCollectiveReceipt;
using accounts::donations::printSingleReceipt;

class ReceiptPrinting : public DonationFixture
{
};

TEST_F(ReceiptPrinting, SingleReceiptsCountPerYearAndAReprintKeepsItsNumber)
{
    add({1, 10, QDate(2025, 12, 31)});
    add({2, 10, QDate(2026, 1, 2)});
    add({3, 20, QDate(2026, 4, 1), 80, QStringLiteral("4"), 7});
    ASSERT_EQ(printSingleReceipt(club(), *booking(1)), 1);
    ASSERT_EQ(printSingleReceipt(club(), *booking(2)), 1);
    ASSERT_EQ(printSingleReceipt(club(), *booking(3)), 2);
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(documents(),
              QStringList({QStringLiteral("Spendenbescheinigung 2025/1"), QStringLiteral("Spendenbescheinigung 2026/1"),
                           QStringLiteral("Spendenbescheinigung 2026/2")}));
    execute(QStringLiteral("UPDATE BJOURNAL SET SPENDENDRUCK = ? WHERE ID = 2"), {conv::dateTime(QDate(2026, 1, 5))});
    EXPECT_EQ(printSingleReceipt(club(), *booking(2)), 1);
    EXPECT_EQ(number(2), 1);
    EXPECT_EQ(conv::CDate(scalar(QStringLiteral("SELECT SPENDENDRUCK FROM BJOURNAL WHERE ID = 2"))).date(),
              platform::now().date());
}

TEST_F(ReceiptPrinting, BookingsThatMayNotStandOnAReceiptGetNoNumber)
{
    const struct
    {
        const char *what;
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
        EXPECT_EQ(printSingleReceipt(club(), *booking(c.booking.id)), 0) << c.what;
        EXPECT_EQ(number(c.booking.id), 0) << c.what;
        EXPECT_FALSE(printed(c.booking.id)) << c.what;
    }
    EXPECT_EQ(spooler.Dokumente()->Count(), 0);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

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
    ASSERT_EQ(printSingleReceipt(club(), *booking(9)), 1);

    EXPECT_EQ(printCollectiveReceipt(club(), *booking(3)), 2);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    for (const qint32 id : {1, 2, 3}) {
        EXPECT_EQ(number(id), 2) << id;
        EXPECT_TRUE(printed(id)) << id;
    }
    for (const qint32 id : {4, 5, 6, 7, 8}) {
        EXPECT_EQ(number(id), 0) << id;
        EXPECT_FALSE(printed(id)) << id;
    }
    ASSERT_FALSE(documents().isEmpty());
    EXPECT_EQ(documents().last(), QStringLiteral("Spendenbescheinigung 2026/2"));
    // The receipt's later bookings share the number of its first one and can be saved again as any booking.
    const auto shared = booking(3);
    shared->setBuch_Text(QStringLiteral("Spende Sommerfest"));
    shared->Apply(nullptr);
    EXPECT_EQ(errors.Count(), 0) << errorText();
    // The year's next receipt, and the first of the next year.
    add({10, 20, QDate(2026, 8, 1), 20});
    EXPECT_EQ(printSingleReceipt(club(), *booking(10)), 3);
    EXPECT_EQ(printCollectiveReceipt(club(), *booking(8)), 1);
}

TEST_F(ReceiptPrinting, ReceiptsForAllListedDonations)
{
    add({1, 10, QDate(2026, 2, 1), 40});
    add({2, 10, QDate(2026, 5, 1), 60});
    add({3, 20, QDate(2026, 6, 1), 25});
    add({4, 20, QDate(2026, 7, 1), 35, QStringLiteral("2"), 1, 0, true});
    auto all = std::make_shared<clsBJOURNAL>();
    all->setParent(application.get());
    all->OpenCollection(QStringLiteral("SELECT * FROM BJOURNAL ORDER BY ADR_INR, ID"));

    // Collective receipts skip a donor with a single qualifying donation in the range.
    const auto collective = printAllCollectiveReceipts(club(), *all, conv::dateTime(QDate(2026, 1, 1)),
                                                       conv::dateTime(QDate(2026, 12, 31)));
    EXPECT_EQ(collective.receipts, 1);
    EXPECT_EQ(number(1), 1);
    EXPECT_EQ(number(2), 1);
    EXPECT_EQ(number(3), 0);

    all->Refresh();
    const auto single = printAllSingleReceipts(club(), *all);
    EXPECT_EQ(single.receipts, 1);
    EXPECT_EQ(number(3), 2);
    EXPECT_EQ(number(4), 0);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(ReceiptPrinting, AReceiptWhoseSaveFailsKeepsNoNumber)
{
    add({1, 10, QDate(2026, 2, 1), 40});
    const auto stale = booking(1);
    // Another user changed the booking after it was read: its save is refused.
    execute(QStringLiteral("UPDATE BJOURNAL SET BUCH_TEXT = 'geändert', LAENDERUNG = ? WHERE ID = 1"),
            {conv::dateTime(QDate(2026, 12, 1), QTime(10, 0))});
    EXPECT_EQ(printSingleReceipt(club(), *stale), 0);
    EXPECT_GE(errors.Count(), 1);
    EXPECT_EQ(number(1), 0);
    EXPECT_FALSE(printed(1));
    EXPECT_EQ(stale->Spendennummer(), 0);
    EXPECT_EQ(spooler.Dokumente()->Count(), 0);
}

} // namespace
