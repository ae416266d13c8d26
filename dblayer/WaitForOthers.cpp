#include "WaitForOthers.h"

#include "platform/WaitIndicator.h"

#include <algorithm>
#include <QThread>
#include <sqlite3.h>

namespace waitforothers {

namespace {

// A wait shorter than this shows nothing: a write of another user takes a moment, and a box that flashes for it
// would only unsettle.
constexpr int shownAfterMicroseconds = 100 * 1000;

// The system layer SQLite was built with, and the program's copy of it, which differs in its sleep alone.
sqlite3_vfs *g_system = nullptr;
sqlite3_vfs g_waiting;

// The current wait of a thread: how long it has paused so far, and whether it shows.
struct Wait
{
    int pausedMicroseconds = 0;
    bool shown = false;
};
thread_local Wait t_wait;

// Counts a pause of the thread's current wait, and shows the wait once it lasts longer than a moment.
void paused(int microseconds)
{
    Wait &wait = t_wait;
    wait.pausedMicroseconds = std::min(wait.pausedMicroseconds + std::max(microseconds, 0), shownAfterMicroseconds);
    if (!wait.shown && wait.pausedMicroseconds >= shownAfterMicroseconds) {
        wait.shown = true;
        platform::waitingForOthers(true);
    }
}

int sleepWaiting(sqlite3_vfs *, int microseconds)
{
    const int slept = g_system->xSleep(g_system, microseconds);
    paused(microseconds);
    return slept;
}

} // namespace

bool install(sqlite3_vfs &system)
{
    if (!system.xSleep)
        return false;
    g_system = &system;
    g_waiting = system;
    g_waiting.pNext = nullptr;
    g_waiting.zName = "kalvera";
    g_waiting.xSleep = &sleepWaiting;
    return sqlite3_vfs_register(&g_waiting, 1) == SQLITE_OK;
}

void pause(int milliseconds)
{
    QThread::msleep(std::max(milliseconds, 0));
    paused(milliseconds * 1000);
}

void ended()
{
    Wait &wait = t_wait;
    if (wait.pausedMicroseconds == 0)
        return;
    const bool shown = wait.shown;
    wait = Wait();
    if (shown)
        platform::waitingForOthers(false);
}

} // namespace waitforothers
