// A QTRY with a raw bound, and a thread joined after a raw bound.
#include <QTest>
#include <QThread>

void joined(QThread *thread, int &count)
{
    QTRY_COMPARE_WITH_TIMEOUT(count, 3, 2000);
    thread->wait(30000);
}
