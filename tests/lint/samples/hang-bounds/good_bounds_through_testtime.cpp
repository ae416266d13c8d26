// Every bound through testtime::bound; a condition's own wait (a lock, no time) is none of these.
#include "TimeBounds.h"

#include <QProcess>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <condition_variable>
#include <mutex>

bool boundedEverywhere(QWidget &window, QProcess &tool, QThread *thread, std::condition_variable &done,
                       std::unique_lock<std::mutex> &lock, int &count)
{
    QTRY_COMPARE_WITH_TIMEOUT(count, 3, testtime::bound(2000));
    done.wait(lock);
    // "waitForFinished(30000)" in a text or a comment is no wait.
    return QTest::qWaitForWindowExposed(&window, testtime::bound(5000)) &&
           QTest::qWaitFor([&window] { return window.isVisible(); }, testtime::bound(1000)) &&
           tool.waitForFinished(testtime::bound(30000)) && thread->wait(testtime::bound(30000));
}
