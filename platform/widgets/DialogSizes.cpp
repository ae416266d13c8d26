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
