// Donation receipt numbers: issued inside a write transaction, unique per year of the booking date, also when two
// users print receipts at the same moment.

#include "test_JournalFixture.h"

#include "OtherUser.h"

#include <functional>
#include <iostream>
#include <set>

namespace {

class DonationReceipts : public JournalFixture
{
protected:
    void addDonation(qint32 id, double adrInr, const QDateTime &date)
    {
        execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, ART, BUCH_DAT, SOLL, HABEN, BS_NR, KZSTORNIERT, "
                               "BUCH_TEXT) VALUES (?, ?, '2', ?, 0, 50, 1, False, 'Spende')"),
                {id, adrInr, date});
    }

    std::shared_ptr<clsBJOURNALItem> donation(qint32 id)
    {
        auto list = std::make_shared<clsBJOURNAL>();
        journals.push_back(list);
        list->OpenCollection(QString(), id);
        return list->Item(1);
    }

    std::vector<std::shared_ptr<clsBJOURNAL>> journals;
};

TEST_F(DonationReceipts, NumbersCountPerYearAndAreSavedWithTheBooking)
{
    addAddress(10, 1, QStringLiteral("Anna"), QStringLiteral("Berger"));
    addDonation(1, 10, day(2025, 12, 31));
    addDonation(2, 10, day(2026, 1, 1));
    addDonation(3, 10, day(2026, 6, 1));
    EXPECT_EQ(donation(1)->SpendennummerVergeben(), 1);
    EXPECT_EQ(donation(2)->SpendennummerVergeben(), 1);
    const auto third = donation(3);
    EXPECT_EQ(third->SpendennummerVergeben(), 2);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(third->Status(), pattern::StatusUnchanged);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SPENDENNUMMER FROM BJOURNAL WHERE ID = 3")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SPENDENJAHR FROM BJOURNAL WHERE ID = 3")).toInt(), 2026);
    EXPECT_EQ(conv::CDate(scalar(QStringLiteral("SELECT SPENDENDRUCK FROM BJOURNAL WHERE ID = 3"))), platform::now());
}

TEST_F(DonationReceipts, ANumberTheYearHoldsAlreadyIsRefusedWithItsMessage)
{
    addAddress(10, 1, QStringLiteral("Anna"), QStringLiteral("Berger"));
    addDonation(1, 10, day(2026, 2, 1));
    addDonation(2, 10, day(2026, 3, 1));
    addDonation(3, 10, day(2027, 3, 1));
    ASSERT_EQ(donation(1)->SpendennummerVergeben(), 1);
    // Another writer took the number it read before the first one was saved.
    const auto second = donation(2);
    second->setSpendennummer(1);
    second->Apply();
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->DescriptionOriginal,
              QStringLiteral("Die Zuwendungsbestätigung Nr. 1 ist in diesem Jahr bereits vergeben."));
    EXPECT_EQ(scalar(QStringLiteral("SELECT SPENDENNUMMER FROM BJOURNAL WHERE ID = 2")).toInt(), 0);
    errors.Clear();
    // The same number in another year is another receipt.
    const auto nextYear = donation(3);
    nextYear->setSpendennummer(1);
    nextYear->Apply();
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// A number once issued is never issued again in its year, also after its booking was deleted (with its donor):
// single and collective receipts alike; another year counts on its own.
TEST_F(DonationReceipts, ANumberIsNeverIssuedAgainAfterItsBookingIsDeleted)
{
    addAddress(10, 1, QStringLiteral("Anna"), QStringLiteral("Berger"));
    for (qint32 id = 1; id <= 4; ++id)
        addDonation(id, 10, day(2026, 2, id));
    addDonation(5, 10, day(2027, 2, 1));
    ASSERT_EQ(donation(1)->SpendennummerVergeben(), 1);
    ASSERT_EQ(clsBJOURNALItem::SammelnummerVergeben({donation(2)}), 2);
    for (const qint32 id : {1, 2}) {
        const auto gone = donation(id);
        gone->setStatus(pattern::StatusDeleted);
        gone->Apply();
    }
    ASSERT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL WHERE SPENDENNUMMER > 0")).toInt(), 0);
    EXPECT_EQ(donation(3)->SpendennummerVergeben(), 3);
    EXPECT_EQ(clsBJOURNALItem::SammelnummerVergeben({donation(4)}), 4);
    EXPECT_EQ(donation(5)->SpendennummerVergeben(), 1);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// Two users print receipts of the same year at the same moment, each drawing the next number for one of its own
// bookings: every number is issued once, from 1 on without a gap.
class DonationReceiptsTwoUsers : public JournalFixture
{
protected:
    void SetUp() override
    {
        openClub = false;
        JournalFixture::SetUp();
    }

    // Starts the other user and opens the club for both; in each round the other user works on 2 * round + 2 and
    // this one on 2 * round + 1 at the same moment. The numbers both drew, sorted; empty when a draw failed.
    std::vector<int> issueInTurns(int rounds, const std::function<QString(int)> &issue)
    {
        std::vector<int> issued;
        const bool started = other.start([this, issue](const QString &command) -> QString {
            if (!application) {
                clsDbLayer::setSchemaHook(nullptr);
                open(QStringLiteral("benutzer1"));
            }
            return issue(command.toInt());
        });
        EXPECT_TRUE(started);
        if (!started)
            return issued;
        open(QStringLiteral("benutzer0"));
        for (int round = 0; round < rounds; ++round) {
            other.tell(QString::number(2 * round + 2));
            const QString mine = issue(2 * round + 1);
            const QString theirs = other.nextLine();
            for (const QString &drawn : {mine, theirs}) {
                bool isNumber = false;
                issued.push_back(drawn.toInt(&isNumber));
                EXPECT_TRUE(isNumber) << drawn.toStdString();
                if (!isNumber)
                    return {};
            }
        }
        other.end();
        std::sort(issued.begin(), issued.end());
        return issued;
    }

    OtherUser other;
};

TEST_F(DonationReceiptsTwoUsers, EveryNumberIsIssuedOnce)
{
    constexpr int rounds = 25;
    {
        // The bookings, written before either user opens the club.
        open();
        addAddress(10, 1, QStringLiteral("Anna"), QStringLiteral("Berger"));
        for (int i = 1; i <= 2 * rounds; ++i)
            execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, ART, BUCH_DAT, SOLL, HABEN, BS_NR, BUCH_TEXT) "
                                   "VALUES (?, 10, '2', ?, 0, 10, 1, 'Spende')"),
                    {i, day(2026, 5, 1)});
        application.reset();
    }
    const auto issue = [this](int id) {
        clsBJOURNAL list;
        list.OpenCollection(QString(), id);
        const auto booking = list.Item(1);
        const qint32 number = booking ? booking->SpendennummerVergeben() : 0;
        return number > 0 ? QString::number(number) : QStringLiteral("Fehler: ") + errorText();
    };
    const std::vector<int> issued = issueInTurns(rounds, issue);
    ASSERT_FALSE(issued.empty());
    const int duplicates = int(issued.size() - std::set<int>(issued.begin(), issued.end()).size());
    EXPECT_EQ(duplicates, 0);
    std::vector<int> expected(2 * rounds);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(issued, expected);
    std::cout << "[ figures  ] " << rounds << " rounds of two users issuing receipt numbers: " << issued.size()
              << " numbers, " << duplicates << " duplicates\n";
}

// Two users print collective receipts of the same year at the same moment, each for donors of its own with two
// donations: every receipt's number is issued once, shared by the donations of its donor only.
TEST_F(DonationReceiptsTwoUsers, EveryCollectiveNumberIsIssuedOnce)
{
    constexpr int donors = 12;
    {
        open();
        for (int d = 1; d <= 2 * donors; ++d) {
            addAddress(100 + d, d, QStringLiteral("Spender"), QString::number(d));
            for (int k = 0; k < 2; ++k)
                execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, ART, BUCH_DAT, SOLL, HABEN, BS_NR, "
                                       "BUCH_TEXT) VALUES (?, ?, '2', ?, 0, 10, 1, 'Spende')"),
                        {2 * d + k, 100 + d, day(2026, 3 + k, 1)});
        }
        application.reset();
    }
    const auto issue = [this](int donor) {
        clsBJOURNAL list;
        list.OpenCollection(QStringLiteral("SELECT * FROM BJOURNAL WHERE ADR_INR = ? ORDER BY ID"),
                            QVariantList{100 + donor});
        std::vector<std::shared_ptr<clsBJOURNALItem>> bookings;
        for (qint32 i = 1; i <= list.CountAll(); ++i)
            bookings.push_back(list.Item(i));
        const qint32 number = clsBJOURNALItem::SammelnummerVergeben(bookings);
        return number > 0 ? QString::number(number) : QStringLiteral("Fehler: ") + errorText();
    };
    const std::vector<int> issued = issueInTurns(donors, issue);
    ASSERT_FALSE(issued.empty());
    std::vector<int> expected(2 * donors);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(issued, expected);
    // Both donations of a donor carry its receipt's number, and no two donors share one.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT SPENDENNUMMER FROM BJOURNAL GROUP BY SPENDENNUMMER "
                                    "HAVING COUNT(*) = 2 AND COUNT(DISTINCT ADR_INR) = 1)"))
                  .toInt(),
              2 * donors);
}

} // namespace
