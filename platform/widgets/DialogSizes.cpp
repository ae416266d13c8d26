#include "platform/DialogSizes.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QWindow>

namespace platform {

namespace {

// A dialog made without a parent belongs to the window the user works in when it opens: Qt centres a dialog over
// the window it belongs to as it shows it (unless its code placed it), and over the screen's middle without one.
void belongToTheActiveWindow(QDialog &dialog)
{
    QWindow *own = dialog.windowHandle();
    QWidget *active = QApplication::activeWindow();
    if (dialog.parentWidget() || !own || own->transientParent() || !active || active == &dialog ||
        !active->isVisible() || !active->windowHandle())
        return;
    own->setTransientParent(active->windowHandle());
}

// A dialog whose own window is not shown (a record window that asks its duplicate check before it shows itself) would
// stand over where that window would be: it opens centred over the nearest window up its parents that is shown, or
// else over the active one, within the screen's free area.
void centreOver(QDialog &dialog, const QWidget &over)
{
    QRect placed = dialog.frameGeometry();
    placed.moveCenter(over.frameGeometry().center());
    if (const QScreen *screen = over.screen()) {
        const QRect room = screen->availableGeometry();
        placed.moveLeft(qMax(room.left(), qMin(placed.left(), room.right() - placed.width() + 1)));
        placed.moveTop(qMax(room.top(), qMin(placed.top(), room.bottom() - placed.height() + 1)));
    }
    dialog.move(placed.topLeft());
}

void overAShownWindow(QDialog &dialog)
{
    if (dialog.testAttribute(Qt::WA_Moved) || !dialog.parentWidget() || dialog.parentWidget()->window()->isVisible())
        return;
    QWidget *over = nullptr;
    for (QWidget *up = dialog.parentWidget()->window()->parentWidget(); up && !over; up = up->parentWidget())
        if (up->window()->isVisible())
            over = up->window();
    if (!over)
        over = QApplication::activeWindow();
    if (!over || over == &dialog || !over->isVisible())
        return;
    // Qt would place it over its own window as it shows it; placed here, it stays here. Once its fields have taken
    // their widths, it is centred again at its final size.
    centreOver(dialog, *over);
    QMetaObject::invokeMethod(
        &dialog,
        [dialog = QPointer<QDialog>(&dialog), over = QPointer<QWidget>(over)] {
            if (dialog && over && dialog->isVisible() && over->isVisible())
                centreOver(*dialog, *over);
        },
        Qt::QueuedConnection);
}

class DialogSizesFilter : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *dialog = qobject_cast<QDialog *>(watched);
            if (dialog && dialog->isWindow()) {
                belongToTheActiveWindow(*dialog);
                fitToLayout(*dialog);
                overAShownWindow(*dialog);
            }
        }
        return false;
    }
};

} // namespace

void fitToLayout(QDialog &dialog)
{
    QLayout *layout = dialog.layout();
    QSize needed = dialog.sizeHint();
    if (!layout || !needed.isValid())
        return;
    needed.setWidth(qMax(needed.width(), dialog.width()));
    if (layout->hasHeightForWidth())
        needed.setHeight(layout->totalHeightForWidth(needed.width()));
    const QScreen *screen = dialog.screen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    if (room.isValid())
        needed = needed.boundedTo(room.size());
    const QSize target = dialog.size().expandedTo(needed);
    if (target == dialog.size())
        return;
    // Not placed by its code: Qt places it over its window as it shows it, a size larger already.
    if (!dialog.testAttribute(Qt::WA_Moved)) {
        dialog.resize(target);
        return;
    }
    QRect geometry = dialog.geometry();
    const QPoint centre = geometry.center();
    geometry.setSize(target);
    geometry.moveCenter(centre);
    if (room.isValid()) {
        geometry.moveRight(qMin(geometry.right(), room.right()));
        geometry.moveBottom(qMin(geometry.bottom(), room.bottom()));
        geometry.moveLeft(qMax(geometry.left(), room.left()));
        geometry.moveTop(qMax(geometry.top(), room.top()));
    }
    dialog.setGeometry(geometry);
}

void installDialogSizes()
{
    static QPointer<DialogSizesFilter> filter;
    if (filter || !QCoreApplication::instance())
        return;
    filter = new DialogSizesFilter;
    filter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

} // namespace platform
