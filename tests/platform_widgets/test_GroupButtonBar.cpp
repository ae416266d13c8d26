// The program button bar: groups and items by key and position, pictures by number, tags and clicks.
#include "platform/GroupButtonBar.h"

#include "platform/PlainText.h"
#include "TimeBounds.h"

#include <gtest/gtest.h>
#include <QListWidget>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>

namespace {

// Each test runs against a fresh bar with two groups and two pictures, and reads the result back
// through the bar's getters, a group's list widget or the click signal. Groups, items and pictures
// count from 1 and 0 answers for nothing found, while rows of the list widget count from 0. Icons
// of one solid colour let a single sampled pixel tell which picture an item shows.
QIcon colouredIcon(Qt::GlobalColor colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// Samples the middle of the 16x16 picture. A null icon has no pixel to sample, so the tests check
// isNull() for those instead.
QColor iconColour(const QIcon &icon)
{
    return icon.pixmap(16, 16).toImage().pixelColor(8, 8);
}

class GroupButtonBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bar.setImages({colouredIcon(Qt::red), colouredIcon(Qt::green)});
        bar.AddGroup("MV", "Mitgliederverwaltung");
        bar.AddGroup("FIBU", "Finanzbuchhaltung");
        // The first argument is the group's position, so the groups have to be added before their
        // items; the last is the picture number, here 1 for red.
        bar.AddItem(1, "ADR", "Adressen", 1);
        bar.AddItem(1, "TEXT", "Textverarbeitung", 2);
        bar.AddItem(2, "BUCH", "Buchen", 2);
    }

    platform::GroupButtonBar bar;
};

TEST_F(GroupButtonBarTest, FindsGroupsAndItemsByKeyAndPosition)
{
    EXPECT_EQ(bar.GroupCount(), 2);
    EXPECT_EQ(bar.GroupPosition("FIBU"), 2);
    EXPECT_EQ(bar.GroupPosition("fehlt"), 0);
    EXPECT_EQ(bar.GroupKey(1), "MV");
    EXPECT_EQ(bar.GroupCaption(2), "Finanzbuchhaltung");
    EXPECT_EQ(bar.ItemCount(1), 2);
    EXPECT_EQ(bar.ItemPosition(1, "TEXT"), 2);
    // An item key is looked up within one group only: TEXT stands in group 1, so group 2 answers
    // 0.
    EXPECT_EQ(bar.ItemPosition(2, "TEXT"), 0);
    EXPECT_EQ(bar.ItemKey(2, 1), "BUCH");
    EXPECT_EQ(bar.ItemCaption(1, 1), "Adressen");
    EXPECT_EQ(bar.ItemPicture(1, 2), 2);
}

TEST_F(GroupButtonBarTest, PositionsOutsideTheBarAnswerNothing)
{
    // With two groups, 0 lies just before the first and 3 just past the last.
    for (int group : {0, 3, -1}) {
        EXPECT_EQ(bar.GroupKey(group), "") << group;
        EXPECT_EQ(bar.ItemCount(group), 0) << group;
        EXPECT_EQ(bar.AddItem(group, "X", "X", 1), 0) << group;
        EXPECT_EQ(bar.GroupList(group), nullptr) << group;
    }
    EXPECT_EQ(bar.ItemKey(1, 3), "");
    EXPECT_EQ(bar.ItemTag(1, 0), "");
    EXPECT_EQ(bar.ItemPicture(1, 9), 0);
    bar.setItemTag(1, 9, "x");
    bar.RemoveGroup(7);
    EXPECT_EQ(bar.GroupCount(), 2);
}

TEST_F(GroupButtonBarTest, ItemsShowTheirPictureByNumberAndFollowNewImages)
{
    EXPECT_EQ(iconColour(bar.GroupList(1)->item(0)->icon()), QColor(Qt::red));
    EXPECT_EQ(iconColour(bar.GroupList(1)->item(1)->icon()), QColor(Qt::green));
    EXPECT_TRUE(bar.Image(3).isNull());
    EXPECT_TRUE(bar.Image(0).isNull());

    bar.setImages({colouredIcon(Qt::blue)});
    EXPECT_EQ(iconColour(bar.GroupList(1)->item(0)->icon()), QColor(Qt::blue));
    // The new list holds one picture, so number 2 no longer names any and the item loses its green
    // icon instead of keeping it.
    EXPECT_TRUE(bar.GroupList(1)->item(1)->icon().isNull());
}

TEST_F(GroupButtonBarTest, KeepsTagsAndToolTips)
{
    bar.setItemTag(1, 2, "3");
    bar.setGroupToolTip(2, "Buchhaltung");
    EXPECT_EQ(bar.ItemTag(1, 2), "3");
    EXPECT_EQ(bar.ItemTag(1, 1), "");
    EXPECT_EQ(bar.GroupToolTip(2), platform::plainToolTip("Buchhaltung"));
}

TEST_F(GroupButtonBarTest, RemovingAGroupMovesTheLaterOnesUp)
{
    bar.RemoveGroup(1);
    EXPECT_EQ(bar.GroupCount(), 1);
    // FIBU moves from position 2 to 1 and takes its items along, so BUCH is now found at 1, 1.
    EXPECT_EQ(bar.GroupPosition("FIBU"), 1);
    EXPECT_EQ(bar.ItemKey(1, 1), "BUCH");
    bar.Clear();
    EXPECT_EQ(bar.GroupCount(), 0);
    EXPECT_EQ(bar.CurrentGroup(), 0);
}

TEST_F(GroupButtonBarTest, OneGroupIsOpenAtATime)
{
    EXPECT_EQ(bar.CurrentGroup(), 1);
    bar.setCurrentGroup(2);
    EXPECT_EQ(bar.CurrentGroup(), 2);
}

TEST_F(GroupButtonBarTest, AClickNamesGroupAndItem)
{
    QSignalSpy clicks(&bar, &platform::GroupButtonBar::ItemClick);
    bar.resize(200, 400);
    bar.show();
    QListWidget *list = bar.GroupList(1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar, testtime::bound(5000)));
    // The rectangle is in viewport coordinates, which is why the click goes to the viewport and
    // not to the list. Row 1 is the second item, reported as 2.
    const QRect cell = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 1);
    EXPECT_EQ(clicks.at(0).at(1).toInt(), 2);
}

} // namespace
