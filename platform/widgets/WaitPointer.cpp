// The hourglass of platform/WaitIndicator.h as the application's pointer: an override pointer of the application
// while it shows, and only that one taken back when it goes, so that a pointer another part set stays.

#include "platform/WaitIndicator.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace {

void showWaitPointer(bool hourglass)
{
    // Whether this pointer is on the application's stack of override pointers.
    static bool pushed = false;
    if (hourglass == pushed || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    pushed = hourglass;
    if (hourglass)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

// Runs when the application object is made (or at once, when the library is loaded later than that); a pointer
// installed before stays.
void installWaitPointerWithApplication()
{
    if (platform::WaitPointer current = platform::setWaitPointer(nullptr))
        platform::setWaitPointer(std::move(current));
    else
        platform::setWaitPointer(showWaitPointer);
}

} // namespace
Q_COREAPP_STARTUP_FUNCTION(installWaitPointerWithApplication)
