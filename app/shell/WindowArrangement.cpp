#include "shell/WindowArrangement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

#include <algorithm>
#include <utility>
#include <vector>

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

// A maximised or minimised window takes a place of its own only once restored; restoring first also leaves the
// area's maximised mode, in which minimising another window does not hold.
void restore(const QList<QMdiSubWindow *> &windows)
{
    for (QMdiSubWindow *window : windows)
        if (window->isMinimized() || window->isMaximized())
            window->showNormal();
}

// The least size the window's content can be laid out in.
QSize leastSize(const QMdiSubWindow &window)
{
    return window.minimumSize().expandedTo(window.minimumSizeHint());
}

// Gives the window the place asked for, at least its least size, moved back into the room where that makes it
// reach past the room's right or lower edge.
void place(QMdiSubWindow &window, const QRect &room, QRect wanted)
{
    wanted.setSize(wanted.size().expandedTo(leastSize(window)));
    wanted.moveLeft(std::max(room.left(), std::min(wanted.left(), room.right() + 1 - wanted.width())));
    wanted.moveTop(std::max(room.top(), std::min(wanted.top(), room.bottom() + 1 - wanted.height())));
    window.setGeometry(wanted);
}

// What showAloneTiled did, until none of the windows it showed is open any more: those windows, and the windows it
// minimised, each with whether it was maximised.
class AloneTiled : public QObject
{
public:
    explicit AloneTiled(QObject *area) : QObject(area) { setObjectName(name()); }
    static QString name() { return QStringLiteral("shell_aloneTiled"); }
    static AloneTiled *of(const QMdiArea &area)
    {
        return static_cast<AloneTiled *>(area.findChild<QObject *>(name(), Qt::FindDirectChildrenOnly));
    }
    bool wasMinimised(const QMdiSubWindow *window) const
    {
        return std::any_of(minimised.cbegin(), minimised.cend(),
                           [window](const auto &entry) { return entry.first == window; });
    }

    QList<QPointer<QMdiSubWindow>> shown;
    std::vector<std::pair<QPointer<QMdiSubWindow>, bool>> minimised;
};

} // namespace

QList<QMdiSubWindow *> windowsToArrange(const QMdiArea &area)
{
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *window : area.subWindowList())
        if (window->isVisible() && !window->isMinimized())
            windows << window;
    return windows;
}

void tileOneAboveTheOther(QMdiArea &area, const QList<QMdiSubWindow *> &windows)
{
    if (windows.isEmpty())
        return;
    restore(windows);
    const QRect room = roomForWindows(area);
    const int share = std::max(1, room.height() / int(windows.size()));
    for (int i = 0; i < windows.size(); ++i)
        place(*windows.at(i), room, QRect(room.left(), room.top() + i * share, room.width(), share));
}

void tileSideBySide(QMdiArea &area, const QList<QMdiSubWindow *> &windows)
{
    if (windows.isEmpty())
        return;
    restore(windows);
    const QRect room = roomForWindows(area);
    const int share = std::max(1, room.width() / int(windows.size()));
    for (int i = 0; i < windows.size(); ++i)
        place(*windows.at(i), room, QRect(room.left() + i * share, room.top(), share, room.height()));
}

void cascade(QMdiArea &area, const QList<QMdiSubWindow *> &windows)
{
    if (windows.isEmpty())
        return;
    restore(windows);
    const QRect room = roomForWindows(area);
    // The active window stays active, in front of the others.
    QList<QMdiSubWindow *> order = windows;
    if (QMdiSubWindow *active = area.activeSubWindow(); active && order.removeOne(active))
        order << active;
    const int step = std::max(1, windows.first()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr,
                                                                       windows.first()));
    const int steps = int(order.size()) - 1;
    // Every window as large as the room leaves after the steps, and never less than two thirds of it.
    const QSize size(std::max(room.width() - steps * step, room.width() * 2 / 3),
                     std::max(room.height() - steps * step, room.height() * 2 / 3));
    // Where more windows are open than steps fit, the next window starts at the top left again.
    const int fitting = 1 + std::max(0, std::min(room.width() - size.width(), room.height() - size.height()) / step);
    for (int i = 0; i < order.size(); ++i) {
        const int offset = (i % fitting) * step;
        place(*order.at(i), room, QRect(room.topLeft() + QPoint(offset, offset), size));
        order.at(i)->raise();
    }
    if (QMdiSubWindow *active = area.activeSubWindow(); active && order.contains(active))
        area.setActiveSubWindow(active);
}

void showAloneTiled(QMdiArea &area, const QList<QMdiSubWindow *> &windows)
{
    if (windows.isEmpty())
        return;
    AloneTiled *record = AloneTiled::of(area);
    if (!record)
        record = new AloneTiled(&area);
    const QList<QMdiSubWindow *> all = area.subWindowList();
    for (QMdiSubWindow *window : all)
        if (!windows.contains(window) && !window->isMinimized() && !record->wasMinimised(window))
            record->minimised.emplace_back(window, window->isMaximized());
    for (QMdiSubWindow *window : windows)
        record->shown << window;
    for (QMdiSubWindow *window : all)
        if (window->isMaximized())
            window->showNormal();
    for (QMdiSubWindow *window : all)
        if (!windows.contains(window) && !window->isMinimized())
            window->showMinimized();
    tileOneAboveTheOther(area, windows);
    area.setActiveSubWindow(windows.first());
}

void returnToOpener(QMdiArea &area, const QList<QPointer<QMdiSubWindow>> &openers)
{
    // The area activates a window of its own choice as the closed one goes; the opener follows that.
    QMetaObject::invokeMethod(
        &area,
        [area = QPointer<QMdiArea>(&area), openers] {
            if (!area)
                return;
            const QList<QMdiSubWindow *> open = area->subWindowList();
            const auto stillOpen = [&open](const QMdiSubWindow *window) {
                return window && open.contains(const_cast<QMdiSubWindow *>(window)) && window->isVisible();
            };
            bool maximise = false;
            if (AloneTiled *record = AloneTiled::of(*area)) {
                // While windows shown alone are left, the next of them; once none is, the others come back as they
                // stood before.
                const auto next = std::find_if(record->shown.cbegin(), record->shown.cend(), stillOpen);
                if (next != record->shown.cend()) {
                    area->setActiveSubWindow(*next);
                    return;
                }
                for (const auto &[window, wasMaximised] : record->minimised)
                    if (stillOpen(window) && window->isMinimized()) {
                        window->showNormal();
                        maximise = maximise || wasMaximised;
                    }
                delete record;
            }
            for (const QPointer<QMdiSubWindow> &opener : openers) {
                if (!stillOpen(opener))
                    continue;
                if (maximise)
                    opener->showMaximized();
                else if (opener->isMinimized())
                    opener->showNormal();
                area->setActiveSubWindow(opener);
                return;
            }
            if (maximise)
                if (QMdiSubWindow *active = area->activeSubWindow())
                    active->showMaximized();
        },
        Qt::QueuedConnection);
}

} // namespace shell
