// The member tools the program registers with the frame's menus at its start.

#include "members/MemberTools.h"
#include "shell/fMDI.h"
#include "shell/FrameActions.h"

#include <gtest/gtest.h>
#include <QAction>

namespace {

TEST(MemberTools, TheirMenuItemsGetACommandOnceRegistered)
{
    const QStringList controls = {QStringLiteral("mnuBeitragswesenBuchungen"),
                                  QStringLiteral("mnuExtrasDatenbankBJOVerarbeitet")};
    std::vector<shell::FrameAction> previous;
    for (const QString &control : controls)
        previous.push_back(shell::registerFrameAction(control, nullptr));

    members::registerFrameActions();
    fMDI frame;
    for (const QString &control : controls) {
        EXPECT_TRUE(shell::frameAction(control)) << control.toStdString();
        ASSERT_NE(frame.MenuItem(control), nullptr);
        EXPECT_TRUE(frame.MenuItem(control)->isEnabled()) << control.toStdString();
        // Without an open club the commands have nothing to work on and open nothing.
        frame.MenuClick(control);
    }

    for (qsizetype i = 0; i < controls.size(); ++i)
        shell::registerFrameAction(controls.at(i), std::move(previous.at(size_t(i))));
}

} // namespace
