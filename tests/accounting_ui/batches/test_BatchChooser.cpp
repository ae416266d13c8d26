// The batch chooser: the batch of the chosen row whatever its place, and nothing chosen from an empty list.

#include "FibuBookingFixture.h"

#include "accounting/batches/fFIBUStapelAuswahl.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "platform/DataGrid.h"

#include <QPushButton>

namespace {

using BatchChooser = FibuBookings;

TEST_F(BatchChooser, OKGivesTheBatchOfTheChosenRowInNumberOrder)
{
    // Made after the fixture's batch 1, batch 0 stands before it.
    auto earlier = batch(*previous, 0);
    accounting::batches::fFIBUStapelAuswahl chooser;
    chooser.setParentObj(previous->Stapel(true, 1));
    ASSERT_EQ(chooser.grid()->RowCount(), 2);
    EXPECT_EQ(chooser.grid()->CellText(1, QStringLiteral("NR")), QStringLiteral("0"));
    chooser.grid()->setRow(1);
    chooser.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    EXPECT_FALSE(chooser.Cancel());
    ASSERT_TRUE(chooser.MyStapelItem());
    EXPECT_EQ(chooser.MyStapelItem()->ID(), earlier->ID());
}

TEST_F(BatchChooser, AnEmptyListChoosesNothing)
{
    accounting::batches::fFIBUStapelAuswahl chooser;
    chooser.setParentObj(previous->Stapel(true, 2)); // no batch is posted
    EXPECT_EQ(chooser.grid()->RowCount(), 0);
    chooser.cmdOK_Click();
    EXPECT_TRUE(chooser.Cancel());
    EXPECT_FALSE(chooser.MyStapelItem());
    chooser.close();
    EXPECT_TRUE(chooser.Cancel());
}

} // namespace
