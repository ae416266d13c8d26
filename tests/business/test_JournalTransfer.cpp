// The transfer of a new dues booking to the paying address: which bookings move, the rows on both accounts, their
// balances, and the rollback of everything when a part fails.

#include "test_JournalFixture.h"

namespace {

class JournalTransfer : public JournalFixture
{
protected:
    void SetUp() override
    {
        JournalFixture::SetUp();
        addAddress(20, 120, QStringLiteral("Paul"), QStringLiteral("Vogt"));
        addAddress(21, 121, QStringLiteral("Mia"), QStringLiteral("Vogt"), 20);
    }

    std::shared_ptr<clsBJOURNALItem> bookingFor(clsBJOURNAL &journal, const QString &art, double soll, double haben)
    {
        const auto booking = newBooking(journal, art, soll, haben, QStringLiteral("Beitrag"));
        booking->setNAME(QStringLiteral("Vogt, Mia"));
        return booking;
    }
};

TEST_F(JournalTransfer, CreditOfAMemberMovesToThePayer)
{
    const auto member = address(21);
    const auto journal = account(member);
    bookingFor(*journal, QStringLiteral("1"), 0, 30);
    // Saved through the collection, which gets the counter-row while it saves.
    journal->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();

    EXPECT_EQ(rowsOf(21), QStringList({QStringLiteral("Beitrag:0:30:121:Vogt, Mia"),
                                       QStringLiteral("Umbuchung auf Paul Vogt:30:0:121:Vogt, Mia")}));
    EXPECT_EQ(rowsOf(20), QStringList({QStringLiteral("Beitrag:0:30:121:Vogt, Mia")}));
    ASSERT_EQ(journal->CountAll(), 2);
    EXPECT_EQ(journal->Item(2)->Status(), pattern::StatusUnchanged);
    EXPECT_GT(journal->Item(2)->ID(), 0);
    EXPECT_FALSE(journal->Item(2)->UseAutomatic);
    EXPECT_EQ(adressen(21, "OFFEN"), 0);
    EXPECT_EQ(adressen(20, "OFFEN"), -30);
    // Each credit of kind 1 sets the last payment date of its own address.
    EXPECT_FALSE(scalar(QStringLiteral("SELECT LZT_ZAHL FROM ADRESSEN WHERE ADR_INR=20")).isNull());
    EXPECT_FALSE(scalar(QStringLiteral("SELECT LZT_ZAHL FROM ADRESSEN WHERE ADR_INR=21")).isNull());
    // The transfer rows carry the booking's kind, key and day, not its time.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL WHERE ART='1' AND BS_NR=5 AND WKZ='1' AND "
                                    "BUCH_DAT=?"),
                     {day(2026, 12, 13)})
                  .toInt(),
              2);
}

TEST_F(JournalTransfer, DebitOnThePayersAccountForAnotherMemberReachesThatMember)
{
    const auto journal = account(address(20));
    const auto booking = bookingFor(*journal, QStringLiteral("4"), 12, 0);
    booking->setMITGL_NR(121);
    booking->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();

    EXPECT_EQ(rowsOf(20), QStringList({QStringLiteral("Beitrag:12:0:121:Vogt, Mia")}));
    EXPECT_EQ(rowsOf(21), QStringList({QStringLiteral("Beitrag:12:0:121:Vogt, Mia"),
                                       QStringLiteral("Umbuchung auf Paul Vogt:0:12:121:Vogt, Mia")}));
    EXPECT_EQ(journal->CountAll(), 1) << "the member's rows are not on this account";
    EXPECT_EQ(adressen(20, "OFFEN"), 12);
    EXPECT_EQ(adressen(21, "OFFEN"), 0);
}

TEST_F(JournalTransfer, BookingsThatDoNotMove)
{
    addAddress(10, 110, QStringLiteral("Anna"), QStringLiteral("Berger"));
    const struct
    {
        const char *name;
        double account;
        const char *art;
        bool useAutomatic;
        qint32 bsNr;
    } cases[] = {
        {"automatic transfer off", 21, "1", false, 5},
        {"donation", 21, "2", true, 5},
        {"further dues kind", 21, "3", true, 5},
        {"self-payer's own booking", 10, "1", true, 5},
        // The transfer rows do not carry KZKeinBS: they fail their rules and are not written, without an error.
        {"booking without dues key", 21, "1", true, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        execute(QStringLiteral("DELETE FROM BJOURNAL"));
        const auto journal = account(address(c.account));
        const auto booking = bookingFor(*journal, QString::fromLatin1(c.art), 0, 25);
        booking->UseAutomatic = c.useAutomatic;
        booking->setBS_NR(c.bsNr);
        booking->setKZKeinBS(c.bsNr == 0);
        booking->Apply();
        ASSERT_EQ(errors.Count(), 0) << errorText();
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL")).toInt(), 1);
        EXPECT_EQ(journal->CountAll(), 1);
    }
}

TEST_F(JournalTransfer, CreditWithoutAmountMovesWithZero)
{
    const auto journal = account(address(21));
    bookingFor(*journal, QStringLiteral("1"), 0, 0)->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(rowsOf(21), QStringList({QStringLiteral("Beitrag:0:0:121:Vogt, Mia"),
                                       QStringLiteral("Umbuchung auf Paul Vogt:0:0:121:Vogt, Mia")}));
    EXPECT_EQ(rowsOf(20), QStringList({QStringLiteral("Beitrag:0:0:121:Vogt, Mia")}));
}

// A member's credit writes its row, the member's last payment date, the counter-row on its own account, the row on
// the payer's account with the payer's balance, and last the member's balance; a failure at any of these leaves
// the database and every item the save touched as they were, and the same booking saves once the cause is gone.
TEST_F(JournalTransfer, ASaveThatFailsHalfwayTakesEverythingBack)
{
    const struct
    {
        const char *point;
        const char *trigger;
    } cases[] = {
        {"the counter-row", "BEFORE INSERT ON BJOURNAL WHEN substr(NEW.BUCH_TEXT, 1, 9) = 'Umbuchung'"},
        {"the payer's row", "BEFORE INSERT ON BJOURNAL WHEN NEW.ADR_INR = 20"},
        {"the member's balance", "BEFORE UPDATE OF OFFEN ON ADRESSEN WHEN NEW.ADR_INR = 21"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.point);
        errors.Clear();
        execute(QStringLiteral("DELETE FROM BJOURNAL"));
        execute(QStringLiteral("UPDATE ADRESSEN SET OFFEN = 0, OFFEN_ZAHLER = 0, LZT_ZAHL = NULL"));
        const QString databaseBefore = dump();
        ASSERT_TRUE(
            db().ExecuteNative(QStringLiteral("CREATE TRIGGER refuse %1 BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")
                                   .arg(QLatin1String(c.trigger)),
                               {}, QStringLiteral("Test"), QStringLiteral("trigger")));
        const auto member = address(21);
        const auto lastPaymentBefore = member->LZT_ZAHL();
        const auto journal = account(member);
        const auto booking = bookingFor(*journal, QStringLiteral("1"), 0, 30);
        booking->Apply();
        ASSERT_GT(errors.Count(), 0);

        EXPECT_EQ(dump(), databaseBefore);
        // In memory too: the counter-row is gone, the booking is new again with what was typed into it, the
        // member keeps no payment date.
        ASSERT_EQ(journal->CountAll(), 1);
        EXPECT_EQ(journal->Item(1), booking);
        EXPECT_EQ(booking->Status(), pattern::StatusNew);
        EXPECT_EQ(booking->ID(), 0);
        EXPECT_EQ(booking->HABEN(), 30);
        EXPECT_EQ(booking->Buch_Text(), QStringLiteral("Beitrag"));
        EXPECT_EQ(member->Status(), pattern::StatusUnchanged);
        EXPECT_FALSE(member->IsDirty());
        EXPECT_EQ(member->LZT_ZAHL(), lastPaymentBefore);

        // Once the cause is gone the same booking saves with its transfer.
        errors.Clear();
        ASSERT_TRUE(db().ExecuteNative(QStringLiteral("DROP TRIGGER refuse"), {}, QStringLiteral("Test"),
                                       QStringLiteral("trigger")));
        journal->Apply();
        ASSERT_EQ(errors.Count(), 0) << errorText();
        EXPECT_EQ(rowsOf(21).size(), 2);
        EXPECT_EQ(rowsOf(20).size(), 1);
    }
}

TEST_F(JournalTransfer, AMembersBookingOutsideItsAccountIsReported)
{
    clsBJOURNAL journal; // no owner: the payer of the account is not known
    const auto booking = bookingFor(journal, QStringLiteral("1"), 12, 0);
    booking->setADR_INR(21);
    booking->Apply();
    ASSERT_EQ(errors.Count(), 1) << errorText();
    EXPECT_EQ(errors.Item(1)->Routine, QStringLiteral("XX_SetzeUmbuchung"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL")).toInt(), 0);
    EXPECT_EQ(booking->Status(), pattern::StatusNew);
}

} // namespace
