#include "platform/DialogSizes.h"

#include "ApplicationFilter.h"

#include "platform/ReadingOrder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>

namespace platform {

namespace {

// A dialog whose content was put into a scroll area; it keeps it when it is shown again.
constexpr char scrolledProperty[] = "contentScrolls";

// The area a window's frame may take: its screen's available area, or the primary screen's before it has one.
QRect availableArea(const QWidget &window)
{
    const QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// Puts a window's own area inside its room, moving it no further than needed, and no larger than the room where its
// layout lets it be smaller. Whether its code placed it stays as it was, so that Qt places it again next time.
void keepInside(QWidget &window)
{
    const QRect room = windowRoom(window);
    if (!room.isValid())
        return;
    const QSize size = window.size().boundedTo(room.size()).expandedTo(window.minimumSize());
    if (size != window.size())
        window.resize(size);
    const QRect own = window.geometry();
    QPoint inside = own.topLeft();
    inside.setX(qMax(room.left(), qMin(own.left(), room.right() - own.width() + 1)));
    inside.setY(qMax(room.top(), qMin(own.top(), room.bottom() - own.height() + 1)));
    if (inside == own.topLeft())
        return;
    const bool placedByCode = window.testAttribute(Qt::WA_Moved);
    // A window is moved by where its frame stands.
    window.move(inside - (own.topLeft() - window.pos()));
    window.setAttribute(Qt::WA_Moved, placedByCode);
}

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
// else over the active one, within its room.
void centreOver(QDialog &dialog, const QWidget &over)
{
    QRect placed = dialog.geometry();
    placed.moveCenter(over.geometry().center());
    const QPoint offset = dialog.geometry().topLeft() - dialog.pos();
    dialog.move(placed.topLeft() - offset);
    keepInside(dialog);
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

// The row of buttons at a dialog's foot: the last part of its column, when that is a row of buttons and space alone.
QLayout *buttonRowAtFoot(QLayout &layout)
{
    const auto *column = qobject_cast<QBoxLayout *>(&layout);
    if (!column || column->direction() != QBoxLayout::TopToBottom || column->count() == 0)
        return nullptr;
    QLayout *row = column->itemAt(column->count() - 1)->layout();
    bool buttons = false;
    for (int index = 0; row && index < row->count(); ++index) {
        QLayoutItem *item = row->itemAt(index);
        if (item->spacerItem())
            continue;
        if (!qobject_cast<QAbstractButton *>(item->widget()))
            return nullptr;
        buttons = true;
    }
    return buttons ? row : nullptr;
}

// Puts the dialog's fields into a scroll area, its row of buttons at the foot below it; the size the dialog then asks
// for: its fields' width beside a scroll bar, at most the room, and the room's height.
QSize scrollTheContent(QDialog &dialog, const QSize &room)
{
    QLayout *fields = dialog.layout();
    QWidget *focused = dialog.focusWidget();
    const QMargins margins = fields->contentsMargins();
    QLayout *buttons = buttonRowAtFoot(*fields);
    if (buttons) {
        fields->removeItem(buttons);
        buttons->setParent(nullptr);
        fields->setContentsMargins(margins.left(), margins.top(), margins.right(), 0);
    }
    auto *area = new QScrollArea(&dialog);
    area->setObjectName(QStringLiteral("scrollContent"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("scrolledContent"));
    // The fields' layout goes with the controls it holds; what the dialog placed by hand stays where it was.
    content->setLayout(fields);
    area->setWidget(content);
    auto *outer = new QVBoxLayout(&dialog);
    outer->setContentsMargins(0, 0, 0, buttons ? margins.bottom() : 0);
    outer->addWidget(area, 1);
    if (buttons) {
        buttons->setContentsMargins(margins.left(), margins.bottom(), margins.right(), 0);
        outer->addLayout(buttons);
    }
    dialog.setProperty(scrolledProperty, true);
    // The least size the fields' layout gave the dialog goes with it.
    outer->activate();
    followReadingOrder(dialog);
    if (focused)
        focused->setFocus(Qt::OtherFocusReason);
    const int bar = qMax(area->verticalScrollBar()->sizeHint().width(),
                         area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area));
    const int wide =
        qMax(content->sizeHint().width(), content->minimumSizeHint().width()) + bar + 2 * area->frameWidth();
    // Fields that fit the room's width beside the scroll bar scroll down only.
    if (wide <= room.width())
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return QSize(qMin(room.width(), wide), room.height());
}

class DialogSizesFilter : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() != QEvent::Show && event->type() != QEvent::ShowToParent) || !watched->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        const Qt::WindowType type = window->windowType();
        if (!window->isWindow() || type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop)
            return false;
        auto *dialog = qobject_cast<QDialog *>(window);
        if (event->type() == QEvent::Show && dialog) {
            belongToTheActiveWindow(*dialog);
            fitToLayout(*dialog);
            overAShownWindow(*dialog);
        } else if (event->type() == QEvent::ShowToParent) {
            // Where Qt placed it as it showed it (a dialog over its window), held inside the room.
            keepInside(*window);
        }
        return false;
    }
};

} // namespace

QMargins windowFrame(const QWidget &window)
{
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    const QStyle *style = window.style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
    const int title = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return QMargins(qMax(inner.left() - outer.left(), border), qMax(inner.top() - outer.top(), title + border),
                    qMax(outer.right() - inner.right(), border), qMax(outer.bottom() - inner.bottom(), border));
}

QRect windowRoom(const QWidget &window)
{
    const QRect area = availableArea(window);
    return area.isValid() ? area.marginsRemoved(windowFrame(window)) : QRect();
}

void fitToLayout(QDialog &dialog)
{
    QLayout *layout = dialog.layout();
    if (!layout || !dialog.sizeHint().isValid())
        return;
    const QRect room = windowRoom(dialog);
    QSize needed = dialog.sizeHint();
    const QSize least = dialog.minimumSizeHint();
    if (room.isValid() && !dialog.property(scrolledProperty).toBool() &&
        (least.width() > room.width() || least.height() > room.height())) {
        needed = scrollTheContent(dialog, room.size());
        layout = dialog.layout();
    }
    needed.setWidth(qMax(needed.width(), dialog.width()));
    if (layout->hasHeightForWidth())
        needed.setHeight(layout->totalHeightForWidth(needed.width()));
    QSize target = dialog.size().expandedTo(needed);
    if (room.isValid())
        target = target.boundedTo(room.size());
    if (target == dialog.size())
        return;
    // Not placed by its code: Qt places it over its window as it shows it, a size larger already.
    if (!dialog.testAttribute(Qt::WA_Moved)) {
        dialog.resize(target);
        return;
    }
    const QPoint centre = dialog.geometry().center();
    dialog.resize(target);
    QRect geometry = dialog.geometry();
    geometry.moveCenter(centre);
    dialog.move(geometry.topLeft() - (dialog.geometry().topLeft() - dialog.pos()));
}

void installDialogSizes()
{
    installApplicationFilter<DialogSizesFilter>();
}

} // namespace platform
