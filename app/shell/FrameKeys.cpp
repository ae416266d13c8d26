#include "shell/FrameKeys.h"

#include "platform/MessageBoxes.h"
#include "platform/WholeWidget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace shell {

namespace {

// Stands in the application's events for the area's own watch, which it hands what belongs to the area's window.
class FrameKeysGate : public QObject
{
public:
    explicit FrameKeysGate(QMdiArea &area) : QObject(&area), m_area(area)
    {
        QCoreApplication::instance()->removeEventFilter(&area);
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        QMdiArea *area = m_area.get();
        if (!area)
            return false;
        const QEvent::Type type = event->type();
        const bool key = type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
        // A key passes the application's watch twice: first at the system's window it came to (a dialog's as well as
        // the frame's), then at the widget with the focus. Only the widget tells whose key it is: taken at the
        // system's window, Ctrl+F4 typed in a dialog closed the program window behind it.
        if (key && (!watched->isWidgetType() || static_cast<QWidget *>(watched)->window() != area->window()))
            return false;
        // While a dialog or message box is open, a key for the frame (the window behind it) does nothing.
        if (key && platform::questionsOpen() > 0) {
            event->accept();
            return true;
        }
        if (key && closesTheWindow(*static_cast<QKeyEvent *>(event))) {
            // Taken as a key rather than as a shortcut, so that the system's binding of closing a window matters not.
            event->accept();
            if (type == QEvent::KeyPress)
                if (QMdiSubWindow *window = area->currentSubWindow())
                    window->close();
            return true;
        }
        if (type == QEvent::ShortcutOverride)
            return false;
        // The area's own watch, as Qt installed it for the whole application.
        return static_cast<QObject *>(area)->eventFilter(watched, event);
    }

private:
    // Ctrl+F4 closes the program window in front, maximised or not. Qt binds it only where the platform's keys say
    // so (on Windows, not on Linux, where closing is Ctrl+W alone).
    static bool closesTheWindow(const QKeyEvent &key)
    {
        return key.key() == Qt::Key_F4 && key.modifiers() == Qt::ControlModifier;
    }

    platform::WholeWidget<QMdiArea> m_area;
};

} // namespace

void keepWindowKeysInTheFrame(QMdiArea &area)
{
    static constexpr char gated[] = "windowKeysInTheFrame";
    if (!QCoreApplication::instance() || area.property(gated).toBool())
        return;
    area.setProperty(gated, true);
    new FrameKeysGate(area);
}

} // namespace shell
