// Waits that leave their bound to Qt: a window's 5 s, a process's 30 s, QTRY's 5 s.
#include <QProcess>
#include <QTest>
#include <QWidget>

bool shown(QWidget &window, QProcess &tool)
{
    window.show();
    QTRY_VERIFY(window.isVisible());
    return QTest::qWaitForWindowExposed(&window) && tool.waitForFinished();
}
