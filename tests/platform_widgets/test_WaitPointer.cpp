// The hourglass pointer: the application's pointer while it shows, taken back alone when it goes, so that a pointer
// another part of the program set for itself stays; a block's hourglass leaves one shown before it as it was.
#include "platform/WaitIndicator.h"

#include <gtest/gtest.h>
#include <QCursor>
#include <QGuiApplication>

namespace {

Qt::CursorShape pointer()
{
    return QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::ArrowCursor;
}

TEST(WaitPointer, TheHourglassIsTheApplicationsPointerAndTakesBackOnlyItself)
{
    ASSERT_FALSE(platform::SanduhrSichtbar());
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    platform::ShowSanduhr();
    platform::ShowSanduhr();
    EXPECT_TRUE(platform::SanduhrSichtbar());
    EXPECT_EQ(pointer(), Qt::WaitCursor);
    platform::ShowStandardZeiger();
    EXPECT_FALSE(platform::SanduhrSichtbar());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "shown twice, taken back once and whole";

    // A window that set a pointer of its own keeps it when the hourglass goes, also when the hourglass is taken
    // back more than once.
    QGuiApplication::setOverrideCursor(Qt::CrossCursor);
    platform::ShowSanduhr();
    EXPECT_EQ(pointer(), Qt::WaitCursor);
    platform::ShowStandardZeiger();
    platform::ShowStandardZeiger();
    EXPECT_EQ(pointer(), Qt::CrossCursor);
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(WaitPointer, ABlocksHourglassGoesWithTheBlockAndLeavesOneShownBeforeIt)
{
    {
        platform::Sanduhr outer;
        EXPECT_EQ(pointer(), Qt::WaitCursor);
        {
            platform::Sanduhr inner;
        }
        EXPECT_EQ(pointer(), Qt::WaitCursor) << "the block within leaves it to the one that showed it";
        outer.ende();
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    EXPECT_FALSE(platform::SanduhrSichtbar());

    platform::ShowSanduhr();
    {
        platform::Sanduhr block;
    }
    EXPECT_EQ(pointer(), Qt::WaitCursor);
    platform::ShowStandardZeiger();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
