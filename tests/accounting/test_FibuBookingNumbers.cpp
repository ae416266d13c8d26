// Record IDs and running numbers of bookings are whole numbers of 32 bits: a batch whose ID lies above 32767 keeps
// its bookings, totals and next running number, and a running number above 32767 counts on.

#include "FibuBookingFixture.h"
#include "WriteCheck.h"

// Follows one batch with a large ID through reading, numbering, saving and totals, since each of
// these passes the ID or the running number on.
TEST_F(FibuBookings, BatchIdsAndRunningNumbersBeyondSixteenBits)
{
    // Cut to 16 bits, 70000 would become 4464, so a narrowed ID would look for another batch.
    constexpr qint32 largeId = 70000;
    {
        // The block ends the life of this object right after the statement, so it does not cover
        // the saves further down.
        const writecheck::TestWrites planted("a batch of an older version planted by statement");
        ASSERT_TRUE(previous->myDbLayer()->ExecuteSQL(
            QStringLiteral("INSERT INTO STAPEL (ID, NR, NAME, VON, BIS, KZGESCHLOSSEN, ID_BUCHUNGSJAHR) VALUES (?, 9, "
                           "'Altbestand', ?, ?, FALSE, ?)"),
            {largeId, fibuDay(2025, 3, 1), fibuDay(2025, 3, 31), previous->ID()}, QStringLiteral("Test"),
            QStringLiteral("batch")));
    }
    // Reads the list anew, because the row was inserted past the objects.
    const auto batches = previous->Stapel(true);
    std::shared_ptr<clsFIBUSTAPELItem> large;
    // Item counts from 1, hence the loop up to and including CountAll.
    for (qint32 i = 1; i <= batches->CountAll(); ++i)
        if (batches->Item(i)->ID() == largeId)
            large = batches->Item(i);
    ASSERT_TRUE(large);
    // 40000 does not fit a signed 16-bit number, where it would turn into -25536 and spoil the
    // search for the highest number.
    storeBooking(*previous, {{QStringLiteral("STAPELNR"), largeId},
                             {QStringLiteral("LFD_NR"), 40000},
                             {QStringLiteral("BELEG_DAT"), fibuDay(2025, 3, 2)},
                             {QStringLiteral("BUCHTEXT"), QStringLiteral("Altbestand")},
                             {QStringLiteral("HABEN_SOLL"), QStringLiteral("S")},
                             {QStringLiteral("KONTO"), 1200},
                             {QStringLiteral("GEGENKONTO"), 8400},
                             {QStringLiteral("BETRAGSOLL"), 25.0},
                             {QStringLiteral("BETRAGHABEN"), 25.0}});
    clsFIBUBUCHUNGEN &bookings = *large->Buchungen(true);
    ASSERT_EQ(bookings.CountAll(), 1);
    // The next number is the highest one of this batch plus one.
    EXPECT_EQ(bookings.GetlfdBelegnummer(largeId), 40001);

    // The entry goes into the list of the planted batch, so applying that batch saves it.
    auto booking = entry(fibuDay(2025, 3, 15), large.get());
    booking->setLFD_NR(bookings.GetlfdBelegnummer(largeId));
    large->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN WHERE STAPELNR = ? AND LFD_NR = 40001"), {largeId}),
              1);
    // The number just saved counts at once, without the list being read again.
    EXPECT_EQ(bookings.GetlfdBelegnummer(largeId), 40002);
    // The planted 25 plus the 10 that entry books by default.
    EXPECT_EQ(bookings.Kontostand(0, QStringLiteral("SOLL"), largeId), euro(35));
    // The text is made of the batch's NR and NAME; the large ID serves just to find it.
    EXPECT_EQ(bookings.STAPELDETAILS(largeId), QStringLiteral("9 - Altbestand"));
}
