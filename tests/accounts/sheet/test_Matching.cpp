// Matching open bookings by hand: "Verarbeiten" only for ticked sums that cancel out to the cent, and what it marks;
// without the right to change addresses it marks nothing.

#include "AccountSheetFixture.h"

#include "accounts/sheet/MV_fBuchungenVerarbeiten.h"

#include <gtest/gtest.h>
#include <QListWidget>
#include <QPushButton>

using accounts::sheet::MV_fBuchungenVerarbeiten;

namespace {

// Ticks lines in the two lists of the matching dialog and watches when "Verarbeiten" becomes
// available and what it writes. SetUp() leaves account 42 with four open bookings: debits of 45,00
// and 0,10 against credits of 20,00 and 25,00. LoadData() turns them into checkable lines, tick()
// changes their state, and a click on the button marks the ticked rows as processed, which
// processed() reads by ID.
class MatchingTest : public AccountSheetFixture
{
protected:
    // The base fixture's bookings are removed first, because the tests count lines exactly.
    // LoadData() comes last, since it lists the rows that exist when it is called.
    void SetUp() override
    {
        AccountSheetFixture::SetUp();
        execute(QStringLiteral("DELETE FROM BJOURNAL"));
        book(11, QStringLiteral("1"), 45.0, 0.0, 10, day(2026, 1, 1), QStringLiteral("Beitrag Januar"));
        book(12, QStringLiteral("1"), 0.0, 20.0, 10, day(2026, 1, 5), QStringLiteral("Teilzahlung"));
        book(13, QStringLiteral("1"), 0.0, 25.0, 10, day(2026, 1, 9), QStringLiteral("Restzahlung"));
        // No date and no key: still a line.
        execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, ART, SOLL, HABEN, BUCH_TEXT, BJOKZVERARBEITET) "
                               "VALUES (14, 42, '4', 0.1, 0, 'Rundung', FALSE)"));
        dialog.LoadData(42);
    }

    // Changes every line that contains the text, so one call can tick several bookings; a text
    // that no line contains changes nothing and raises no error. setCheckState() triggers the
    // list's itemChanged signal just as a user's tick does.
    void tick(QListWidget *list, const QString &text, bool on = true)
    {
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->text().contains(text))
                list->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        }
    }

    // Built together with the fixture object, before SetUp() has written any row, so it is filled
    // by LoadData() and not by its construction.
    MV_fBuchungenVerarbeiten dialog;
};

TEST_F(MatchingTest, ListsEveryOpenBookingOnItsSide)
{
    ASSERT_EQ(dialog.lstSoll()->count(), 2);
    ASSERT_EQ(dialog.lstHaben()->count(), 2);
    // The line without a date comes first, ahead of the dated one. The key is padded to five
    // digits (10 becomes 00010), and a line without date and key starts directly with its amount.
    EXPECT_EQ(dialog.lstSoll()->item(1)->text(), QStringLiteral("01.01.2026 [BS 00010]      45,00 € - Beitrag Januar"));
    EXPECT_EQ(dialog.lstSoll()->item(0)->text(), QStringLiteral("       0,10 € - Rundung"));
    // With nothing ticked both sums are 0 and thus equal, yet the button must stay disabled.
    EXPECT_FALSE(dialog.cmdVerarbeiten()->isEnabled());
}

TEST_F(MatchingTest, VerarbeitenIsOfferedOnlyForEqualNonZeroSums)
{
    tick(dialog.lstSoll(), QStringLiteral("Beitrag Januar"));
    EXPECT_FALSE(dialog.cmdVerarbeiten()->isEnabled()) << "only debits ticked";
    tick(dialog.lstHaben(), QStringLiteral("Teilzahlung"));
    EXPECT_FALSE(dialog.cmdVerarbeiten()->isEnabled()) << "45 against 20";
    // 20 + 25 reaches the 45 on the debit side, so the button follows the sum of the ticks and not
    // pairs of equal lines.
    tick(dialog.lstHaben(), QStringLiteral("Restzahlung"));
    EXPECT_TRUE(dialog.cmdVerarbeiten()->isEnabled());
    tick(dialog.lstHaben(), QStringLiteral("Restzahlung"), false);
    EXPECT_FALSE(dialog.cmdVerarbeiten()->isEnabled());
    // Nothing ticked on the debit side settles nothing, whatever was enabled before.
    tick(dialog.lstHaben(), QStringLiteral("Restzahlung"));
    // Leaves 45 credited against 0 debited.
    tick(dialog.lstSoll(), QStringLiteral("Beitrag Januar"), false);
    EXPECT_FALSE(dialog.cmdVerarbeiten()->isEnabled());
}

// Amounts are compared in cents: 0,10 and 0,20 settle 0,30, which their sums as binary fractions would not.
TEST_F(MatchingTest, CentsAddUpAsTheLinesShowThem)
{
    book(15, QStringLiteral("1"), 0.3, 0.0, 10, day(2026, 2, 1), QStringLiteral("Porto"));
    book(16, QStringLiteral("1"), 0.0, 0.1, 10, day(2026, 2, 2), QStringLiteral("Porto Teil 1"));
    book(17, QStringLiteral("1"), 0.0, 0.2, 10, day(2026, 2, 3), QStringLiteral("Porto Teil 2"));
    // Loaded again because the three rows were added after SetUp() had filled the lists.
    dialog.LoadData(42);
    // The separator in front keeps the match at the start of the booking text. On the credit side
    // "Porto Teil" catches both parts at once: 10 + 20 cents against 30, while 0.1 + 0.2 as
    // doubles gives slightly more than 0.3.
    tick(dialog.lstSoll(), QStringLiteral("- Porto"));
    tick(dialog.lstHaben(), QStringLiteral("Porto Teil"));
    ASSERT_TRUE(dialog.cmdVerarbeiten()->isEnabled());
    dialog.cmdVerarbeiten()->click();
    for (const qint32 id : {15, 16, 17})
        EXPECT_TRUE(processed(id)) << id;
}

TEST_F(MatchingTest, VerarbeitenMarksTheTickedBookingsAndTheyLeaveTheLists)
{
    tick(dialog.lstSoll(), QStringLiteral("Beitrag Januar"));
    tick(dialog.lstHaben(), QStringLiteral("Teilzahlung"));
    tick(dialog.lstHaben(), QStringLiteral("Restzahlung"));
    dialog.cmdVerarbeiten()->click();
    EXPECT_TRUE(processed(11));
    EXPECT_TRUE(processed(12));
    EXPECT_TRUE(processed(13));
    // Booking 14 was open but not ticked, so it keeps its state and is the one line left on the
    // debit side.
    EXPECT_FALSE(processed(14));
    EXPECT_EQ(dialog.lstSoll()->count(), 1);
    EXPECT_EQ(dialog.lstHaben()->count(), 0);
    EXPECT_FALSE(dialog.cmdVerarbeiten()->isEnabled());
}

// The right withdrawn while the window is open: "Verarbeiten" says so and marks nothing.
TEST_F(MatchingTest, VerarbeitenWithoutTheRightToChangeAddressesMarksNothing)
{
    tick(dialog.lstSoll(), QStringLiteral("Beitrag Januar"));
    tick(dialog.lstHaben(), QStringLiteral("Teilzahlung"));
    tick(dialog.lstHaben(), QStringLiteral("Restzahlung"));
    // Taken away after ticking, when the button is already enabled, so the right has to be checked
    // at the click itself.
    execute(QStringLiteral("DELETE FROM RECHTEZUORDNUNG"));
    dialog.cmdVerarbeiten()->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("Sie besitzen kein Recht")))
        << messages[0].text.toStdString();
    EXPECT_FALSE(processed(11));
    EXPECT_FALSE(processed(12));
    EXPECT_FALSE(processed(13));
    // The lists keep their lines too, as nothing was processed.
    EXPECT_EQ(dialog.lstHaben()->count(), 2);
}

} // namespace
