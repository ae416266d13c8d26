// What the member account journal answers beyond its rows: the balances of an account and of a dues key, the
// look-ups of a booking, and the donation receipt numbers.

#include "test_JournalFixture.h"

#include "tavoro/dues/clsBEITRAGSSCHLUESSEL.h"
#include "tavoro/dues/clsBEITRAGSSCHLUESSELItem.h"
#include "tavoro/dues/clsWAEHRUNGENItem.h"

namespace {

class JournalBalances : public JournalFixture
{
protected:
    void SetUp() override
    {
        JournalFixture::SetUp();
        addAddress(10, 110, QStringLiteral("Anna"), QStringLiteral("Berger"));
        addAddress(11, 111, QStringLiteral("Ben"), QStringLiteral("Berger"), 10);
        addAddress(12, 112, QStringLiteral("Carl"), QStringLiteral("Alt"), 0, true);
        // Rows of STAMM1 with ART 'B' tie a dues key to its department: key 5 belongs to
        // department 2, key 6 to department 3. The bookings below carry only the key, so a balance
        // by department depends on these two rows.
        execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, ABTEILUNG_NR) VALUES (901, 'B', 5, "
                               "'Jugend', 2)"));
        execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, ABTEILUNG_NR) VALUES (902, 'B', 6, "
                               "'Tennis', 3)"));
        addBooking(1, 10, QStringLiteral("1"), 10.10, 0, 5);
        addBooking(2, 10, QStringLiteral("1"), 20.20, 0, 6);
        addBooking(3, 10, QStringLiteral("3"), 0, 5, 5);
        addBooking(4, 10, QStringLiteral("4"), 7, 0, 5);
        addBooking(5, 10, QStringLiteral("2"), 0, 100, 1);
        // Stands on Ben's own account. Although Anna pays for him, these 50 must not turn up in
        // any balance of address 10.
        addBooking(6, 11, QStringLiteral("1"), 50, 0, 5);
        // addBooking stores each row as not cancelled, so the credit of 5 is cancelled afterwards.
        // It is the row that separates the balances with and without cancelled bookings.
        execute(QStringLiteral("UPDATE BJOURNAL SET KZSTORNIERT=True WHERE ID=3"));
    }
};

TEST_F(JournalBalances, KontostandCountsTheKindsOfTheOwnersAccountInCents)
{
    const auto owner = address(10);
    // The balance is SOLL minus HABEN, and department -1 stands for all of them. Kinds 1, 3 and 4
    // give 10.10 + 20.20 - 5 + 7 = 32.30, or 37.30 without the cancelled credit. Department 2
    // leaves out the 20.20 on key 6: 12.10. Department 4 has no key and gives zero, not an error.
    const struct
    {
        const char *kinds;
        qint32 department;
        bool withCancelled;
        qint64 cents;
    } cases[] = {
        {"'1','3','4'", -1, true, 3230}, {"'1','3','4'", -1, false, 3730}, {"'1','3','4'", 2, true, 1210},
        {"'1','3','4'", 2, false, 1710}, {"'1','3','4'", 3, true, 2020},   {"'1','3','4'", 4, true, 0},
        {"'2'", -1, true, -10000},       {"'2','4'", -1, true, -9300},
    };
    for (const auto &c : cases) {
        clsBJOURNAL journal; // the loaded rows play no part
        // The owner is passed as a bare pointer and names the account to be summed; it is declared
        // outside the loop and so outlives each journal.
        journal.setParent(owner.get());
        journal.setART(QString::fromLatin1(c.kinds));
        EXPECT_EQ(journal.Kontostand(c.department, c.withCancelled), money::Amount::fromCents(c.cents))
            << c.kinds << " " << c.department << " " << c.withCancelled;
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(JournalBalances, KontostandWithoutKindsOrOwnerIsReported)
{
    const auto owner = address(10);
    // Each pass lacks one thing: the first has an address as owner but no kinds, the second has
    // kinds but an owner that is no address. Either way the balance is zero and exactly one error
    // is raised.
    for (QObject *parent : {static_cast<QObject *>(owner.get()), static_cast<QObject *>(application.get())}) {
        errors.Clear();
        clsBJOURNAL journal;
        journal.setParent(parent);
        journal.setART(parent == owner.get() ? QString() : QStringLiteral("'1'"));
        EXPECT_TRUE(journal.Kontostand().isZero());
        ASSERT_EQ(errors.Count(), 1);
        EXPECT_EQ(errors.Item(1)->Routine, QStringLiteral("Kontostand (Get)"));
    }
}

TEST_F(JournalBalances, LoadedRowsGiveCreditsAndTheirDifference)
{
    const auto journal = account(address(10));
    ASSERT_EQ(journal->CountAll(), 4);
    // Kontostand2 sums HABEN alone. The only credit loaded is the cancelled 5 of booking 3, so
    // leaving out cancelled rows brings it to zero.
    EXPECT_EQ(journal->Kontostand2(), money::Amount::fromCents(500));
    EXPECT_TRUE(journal->Kontostand2(false).isZero());
    // Here the sign is turned round against Kontostand: HABEN 5 minus SOLL 37.30 is -32.30. The
    // cancelled booking 3 counts with either argument.
    EXPECT_EQ(journal->Kontostand3(true), money::Amount::fromCents(-3230));
    EXPECT_EQ(journal->Kontostand3(false), money::Amount::fromCents(-3230));
    clsBJOURNAL empty;
    EXPECT_TRUE(empty.Kontostand2().isZero());
    EXPECT_TRUE(empty.Kontostand3().isZero());
}

TEST_F(JournalBalances, BSKontostandIsWhatIsOpenOnTheKeyForTheMember)
{
    // The payer's account carries a debit for the member Ben; his dues key 5 is in department 2.
    execute(QStringLiteral("INSERT INTO BEITRAGSSCHLUESSEL (ID, ADR_INR, NR_ABTEILUNG, NR_BS) VALUES (1, 11, 2, 5)"));
    addBooking(7, 10, QStringLiteral("1"), 40, 0, 5);
    addBooking(8, 10, QStringLiteral("1"), 0, 15.5, 5);
    // addBooking writes no MITGL_NR, so the member number is set here, before account() reads the
    // rows.
    execute(QStringLiteral("UPDATE BJOURNAL SET MITGL_NR=111 WHERE ID IN (7, 8)"));
    const auto journal = account(address(10));
    const auto forBen = journal->Item(QStringLiteral("7"));
    ASSERT_TRUE(forBen);
    ASSERT_TRUE(forBen->Beitragsschluessel());
    ASSERT_EQ(forBen->Beitragsschluessel()->CountAll(), 1);
    EXPECT_EQ(forBen->Beitragsschluessel()->Item(1)->ID(), 1);
    // 40 owed less 15.50 paid leaves 24.50. Booking 6 has the same key but stands on Ben's own
    // account without his member number, and its 50 is not counted.
    EXPECT_EQ(forBen->BSKontostand(), money::Amount::fromCents(2450));

    // Anna has no assignment of key 5: nothing to count.
    EXPECT_TRUE(journal->Item(QStringLiteral("1"))->BSKontostand().isZero());
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(JournalBalances, LookUpsOfABooking)
{
    const auto journal = account(address(10));
    const auto booking = journal->Item(QStringLiteral("1"));
    EXPECT_EQ(booking->Zahler()->FullName(), QStringLiteral("Anna Berger"));
    // The booking has no MITGL_NR yet, so the member it is for is the owner of the account.
    EXPECT_EQ(booking->ZahlungFuer()->ADR_INR(), 10);
    EXPECT_EQ(booking->Person()->ADR_INR(), 10);
    EXPECT_EQ(booking->BSText(), QStringLiteral("Jugend"));
    EXPECT_EQ(booking->BEITRAGSART(), QStringLiteral("Beitrag"));
    EXPECT_EQ(booking->Waehrung()->ID(), 1);
    EXPECT_EQ(booking->ChangeCurrency(12.5, 1, 2), 12.5);

    // A Let drops what depends on its column.
    booking->setMITGL_NR(111);
    // MITGL_NR holds the member number, not the address key: 111 leads to address 11.
    EXPECT_EQ(booking->ZahlungFuer()->ADR_INR(), 11);
    booking->setART(QStringLiteral("2"));
    booking->setBS_NR(3);
    // Kind and key together choose the text, so a change of either has to drop the one read
    // before.
    EXPECT_EQ(booking->BSText(), QStringLiteral("Sachspende"));
    EXPECT_EQ(booking->BEITRAGSART(), QStringLiteral("Spende"));

    // The department of the dues key only when asked for with a negative value.
    EXPECT_EQ(booking->NR_ABTEILUNG(), 0);
    booking->setBS_NR(6);
    booking->setNR_ABTEILUNG(-1);
    EXPECT_EQ(booking->NR_ABTEILUNG(), 3);
    // No dues key 77 is set up: the look-up finds nothing, -1 stays in place and no error is
    // raised.
    booking->setBS_NR(77);
    booking->setNR_ABTEILUNG(-1);
    EXPECT_EQ(booking->NR_ABTEILUNG(), -1);

    // A former member's address is not found.
    addBooking(9, 12, QStringLiteral("1"), 5, 0);
    clsBJOURNAL others;
    others.OpenCollection(QString(), 9);
    // Carl's row is in ADRESSEN but flagged KZEHEMALIG, and the look-ups pass over it. Callers
    // have to expect null here, as no error tells them.
    EXPECT_EQ(others.Item(1)->Zahler(), nullptr);
    EXPECT_EQ(others.Item(1)->Person(), nullptr);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(JournalBalances, DonationReceiptNumbersCountPerCalendarYear)
{
    clsBJOURNAL journal;
    const auto booking = journal.Add(pattern::StatusNew);
    // Booking 5 is a donation too, but it lies in 2026 and has no number, so the first receipt of
    // 2006 gets 1.
    EXPECT_EQ(booking->GetNewSpendennummer(2006), 1);

    const auto numbered = [this](qint32 id, const QDateTime &date, qint32 number) {
        addBooking(id, 10, QStringLiteral("2"), 0, 20, 1, date);
        execute(QStringLiteral("UPDATE BJOURNAL SET SPENDENNUMMER=? WHERE ID=?"), {number, id});
    };
    // Numbers of the years on either side, the second on the very first day of 2007. Were either
    // counted, 2006 would go on with 41 or 51.
    numbered(20, day(2005, 6, 1), 40);
    numbered(21, day(2007, 1, 1), 50);
    EXPECT_EQ(booking->GetNewSpendennummer(2006), 1);
    numbered(22, day(2006, 2, 1), 7);
    // The next number follows the highest one, not the count of receipts: one receipt numbered 7
    // gives 8.
    EXPECT_EQ(booking->GetNewSpendennummer(2006), 8);
    // A booking late on the year's last day belongs to that year.
    numbered(23, conv::dateTime(QDate(2006, 12, 31), QTime(18, 0)), 9);
    EXPECT_EQ(booking->GetNewSpendennummer(2006), 10);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

} // namespace
