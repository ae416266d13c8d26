#include "shell/WindowArrangement.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

namespace shell {

namespace {

// The area's room for windows: its inside without scroll bars (the windows laid out inside it need none), above the
// row the minimised windows stand in at its foot.
QRect roomForWindows(const QMdiArea &area)
{
    QRect room(QPoint(0, 0), area.contentsRect().size());
    int iconsTop = room.bottom() + 1;
    for (const QMdiSubWindow *window : area.subWindowList())
        if (window->isVisible() && window->isMinimized())
            iconsTop = std::min(iconsTop, room.bottom() + 1 - window->height());
    room.setBottom(iconsTop - 1);
    return room;
}

} // namespace

void tileOneAboveTheOther(QMdiArea &area, const QList<QMdiSubWindow *> &windows)
{
    if (windows.isEmpty())
        return;
    // A maximised or minimised window takes a place of its own only once restored; restoring first also leaves the
    // area's maximised mode, in which minimising another window does not hold.
    for (QMdiSubWindow *window : windows)
        if (window->isMinimized() || window->isMaximized())
            window->showNormal();
    const QRect room = roomForWindows(area);
    const int share = std::max(1, room.height() / int(windows.size()));
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow *window = windows.at(i);
        const int height = std::max(share, window->minimumHeight());
        const int top = std::min(room.top() + i * share, room.bottom() + 1 - height);
        window->setGeometry(room.left(), std::max(room.top(), top), room.width(), height);
    }
}

void showAloneTiled(QMdiArea &area, const QList<QMdiSubWindow *> &windows)
{
    if (windows.isEmpty())
        return;
    const QList<QMdiSubWindow *> all = area.subWindowList();
    for (QMdiSubWindow *window : all)
        if (window->isMaximized())
            window->showNormal();
    for (QMdiSubWindow *window : all)
        if (!windows.contains(window) && !window->isMinimized())
            window->showMinimized();
    tileOneAboveTheOther(area, windows);
    area.setActiveSubWindow(windows.first());
}

} // namespace shell
