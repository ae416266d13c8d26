#include "shell/WindowArrangement.h"

#include "platform/WholeWidget.h"

#include <QEvent>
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

// Gives the window the place asked for, at least its least size, moved back into the room where that makes it
// reach past the room's right or lower edge.
void place(QMdiSubWindow &window, const QRect &room, QRect wanted)
{
    // The least size the window's content can be laid out in (the window keeps its layout's minimum).
    wanted.setSize(wanted.size().expandedTo(window.minimumSize()));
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

// Keeps the area's windows inside it for keepWindowsInside: as the area changes its size, and as a window comes back
// from minimised or maximised to the place it had, which may lie outside the area as it is now.
class InsideKeeper : public QObject
{
public:
    explicit InsideKeeper(QMdiArea &area) : QObject(&area), m_area(area)
    {
        area.installEventFilter(this);
        area.viewport()->installEventFilter(this);
        for (QMdiSubWindow *window : area.subWindowList())
            window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        QMdiArea *area = m_area.get();
        if (!area)
            return false;
        if (watched == area && event->type() == QEvent::Resize) {
            // Every window shown, also one the area has let go of as it closes.
            for (QMdiSubWindow *window :
                 area->viewport()->findChildren<QMdiSubWindow *>(QString(), Qt::FindDirectChildrenOnly))
                fit(window);
        } else if (watched == area->viewport() && event->type() == QEvent::ChildAdded) {
            if (auto *window = qobject_cast<QMdiSubWindow *>(static_cast<QChildEvent *>(event)->child()))
                window->installEventFilter(this);
        } else if (event->type() == QEvent::WindowStateChange) {
            // The window takes its place back after the change.
            QMetaObject::invokeMethod(
                this, [this, window = QPointer<QMdiSubWindow>(qobject_cast<QMdiSubWindow *>(watched))] { fit(window); },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    void fit(QMdiSubWindow *window) const
    {
        QMdiArea *area = m_area.get();
        if (!area || !window || window->parentWidget() != area->viewport() || !window->isVisible() ||
            window->isMinimized() || window->isMaximized())
            return;
        const QRect room = roomForWindows(*area);
        place(*window, room, window->geometry().intersected(QRect(window->pos(), room.size())));
    }

    platform::WholeWidget<QMdiArea> m_area;
};

// The windows in the order they are laid out, the active one last, so that it stands in front of none it would hide.
QList<QMdiSubWindow *> activeLast(const QMdiArea &area, const QList<QMdiSubWindow *> &windows)
{
    QList<QMdiSubWindow *> order = windows;
    if (QMdiSubWindow *active = area.activeSubWindow(); active && order.removeOne(active))
        order << active;
    return order;
}

// Lays the windows one after the other along the room (down or across), each its share of the room's length and the
// whole room across. A window that cannot be as short as its share (its least size) is longer; then the windows
// start closer together, each the same step after the one before, so that every window stays inside and keeps a strip
// of its own in view, the later ones in front.
void tileAlong(QMdiArea &area, const QList<QMdiSubWindow *> &windows, Qt::Orientation along)
{
    if (windows.isEmpty())
        return;
    restore(windows);
    QMdiSubWindow *active = area.activeSubWindow();
    const QList<QMdiSubWindow *> order = activeLast(area, windows);
    const QRect room = roomForWindows(area);
    const bool across = along == Qt::Horizontal;
    const int length = across ? room.width() : room.height();
    const int share = std::max(1, length / int(order.size()));
    const auto extent = [&](const QMdiSubWindow &window) {
        return std::max(share, across ? window.minimumWidth() : window.minimumHeight());
    };
    int step = share;
    for (int i = 1; i < order.size(); ++i)
        step = std::min(step, std::max(0, length - extent(*order.at(i))) / i);
    for (int i = 0; i < order.size(); ++i) {
        QMdiSubWindow &window = *order.at(i);
        const QRect wanted = across ? QRect(room.left() + i * step, room.top(), extent(window), room.height())
                                    : QRect(room.left(), room.top() + i * step, room.width(), extent(window));
        place(window, room, wanted);
        window.raise();
    }
    if (active && order.contains(active))
        area.setActiveSubWindow(active);
}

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
    tileAlong(area, windows, Qt::Vertical);
}

void tileSideBySide(QMdiArea &area, const QList<QMdiSubWindow *> &windows)
{
    tileAlong(area, windows, Qt::Horizontal);
}

void cascade(QMdiArea &area, const QList<QMdiSubWindow *> &windows)
{
    if (windows.isEmpty())
        return;
    restore(windows);
    const QRect room = roomForWindows(area);
    // The active window stays active, in front of the others.
    const QList<QMdiSubWindow *> order = activeLast(area, windows);
    const int step =
        std::max(1, windows.first()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, windows.first()));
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

void giveOpeningPlace(QMdiArea &area, QMdiSubWindow &window)
{
    const QRect room = roomForWindows(area);
    // Never less than two thirds of the room each way, as "Überlappend" gives: a content that can scroll asks for
    // little height of its own.
    const QSize least(room.width() * 2 / 3, room.height() * 2 / 3);
    place(window, room, QRect(window.pos(), window.sizeHint().expandedTo(least).boundedTo(room.size())));
}

void keepWindowsInside(QMdiArea &area)
{
    new InsideKeeper(area);
}

void returnToOpener(QMdiArea &area, const QList<QPointer<QMdiSubWindow>> &openers)
{
    // Once the close has settled.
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
