// Menu items whose command opens a screen of another part of the program: the frame runs the command the program
// registered, on the frame whose menu was clicked, and leaves an item without one disabled.

#include "shell/fMDI.h"
#include "shell/FrameActions.h"

#include <gtest/gtest.h>
#include <QAction>

namespace {

class FrameActions : public ::testing::Test
{
protected:
    const QString control = QStringLiteral("mnuExtrasDatenbankBJOVerarbeitet");
    shell::FrameAction previous = shell::registerFrameAction(control, nullptr);

    void TearDown() override { shell::registerFrameAction(control, std::move(previous)); }
};

TEST_F(FrameActions, AnItemWithoutARegisteredCommandStaysDisabled)
{
    fMDI frame;
    ASSERT_NE(frame.MenuItem(control), nullptr);
    EXPECT_FALSE(frame.MenuItem(control)->isEnabled());
    EXPECT_TRUE(frame.IsAvailable(control)) << "its screen is part of the version, only not registered";
    frame.MenuClick(control);
}

TEST_F(FrameActions, TheRegisteredCommandRunsOnTheFrameWhoseMenuWasClicked)
{
    std::vector<fMDI *> ranOn;
    shell::registerFrameAction(control, [&ranOn](fMDI &frame) { ranOn.push_back(&frame); });
    fMDI first;
    fMDI second;
    EXPECT_TRUE(second.MenuItem(control)->isEnabled());
    second.MenuClick(control);
    first.MenuClick(control);
    EXPECT_EQ(ranOn, (std::vector<fMDI *>{&second, &first}));
}

TEST_F(FrameActions, TheFramesOwnCommandsAreNotReplaced)
{
    const QString own = QStringLiteral("mnuFensterUeberlappend");
    int ran = 0;
    shell::FrameAction before = shell::registerFrameAction(own, [&ran](fMDI &) { ++ran; });
    {
        fMDI frame;
        frame.MenuClick(own);
    }
    shell::registerFrameAction(own, std::move(before));
    EXPECT_EQ(ran, 0);
}

} // namespace
