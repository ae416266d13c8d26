// Donation receipt numbers: issued inside a write transaction, unique per year of the booking date, also when two
// users print receipts at the same moment.

#include "test_JournalFixture.h"

#include "OtherUser.h"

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
    ASSERT_TRUE(other.start([this, issue](const QString &command) -> QString {
        if (!application) {
            clsDbLayer::setSchemaHook(nullptr);
            open(QStringLiteral("benutzer1"));
        }
        return issue(command.toInt());
    }));
    open(QStringLiteral("benutzer0"));
    std::vector<int> issued;
    for (int round = 0; round < rounds; ++round) {
        other.tell(QString::number(2 * round + 2));
        const QString mine = issue(2 * round + 1);
        const QString theirs = other.nextLine();
        for (const QString &drawn : {mine, theirs}) {
            bool isNumber = false;
            issued.push_back(drawn.toInt(&isNumber));
            ASSERT_TRUE(isNumber) << drawn.toStdString();
        }
    }
    other.end();
    std::sort(issued.begin(), issued.end());
    const int duplicates = int(issued.size() - std::set<int>(issued.begin(), issued.end()).size());
    EXPECT_EQ(duplicates, 0);
    std::vector<int> expected(2 * rounds);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(issued, expected);
    std::cout << "[ figures  ] " << rounds << " rounds of two users issuing receipt numbers: " << issued.size()
              << " numbers, " << duplicates << " duplicates\n";
}

} // namespace
