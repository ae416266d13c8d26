#pragma once
// What the program shows while the user waits for it: the please-wait box of the frame's status bar, and the
// hourglass pointer. Long operations (a window that reads much, a report over many rows) show the box before their
// work and hide it after; the error sink and the error window hide it, so that no box outlives a failure. While the
// program waits for a file another user or program holds, the box shows too, for as long as the wait lasts. The
// screen has one pointer, the hourglass or the default one; a part that shows the hourglass for its work takes back
// the hourglass alone, never a pointer another window set for itself.
//
// The frame installs what showing the box means, and the windows' library what showing the hourglass means; without
// them (start-up, tests of the libraries, programs without windows) both only keep their state.

#include <functional>

namespace platform {

void ShowBitteWarten();
void HideBitteWarten();
// Right after the user answered the question that starts work which keeps the event loop waiting (a posting that
// may wait for a file another user or program holds): the window system is let take the answered question off the
// screen and have what lay under it painted, then the box shows, painted at once, until HideBitteWarten. So the
// screen shows the wait alone, and nothing that looks as if it could still be answered. What the user types
// meanwhile waits for the loop.
void ShowBitteWartenAfterAnswer();
// Called with true while the program waits for a file another user or program holds, and with false when the wait
// ends: the box shows meanwhile, also where the work did not show it itself, and goes at the end unless the work
// still shows it.
void waitingForOthers(bool waiting);

// Called with true to show the box and with false to hide it; installed in a platform::HookRegistry. It is called from
// inside work that keeps the program's event loop waiting, so showing the box paints it at once. Returns the one
// installed before.
using WaitIndicator = std::function<void(bool visible)>;
WaitIndicator setWaitIndicator(WaitIndicator indicator);

// The hourglass pointer in place of the default one, and back.
void ShowSanduhr();
void ShowStandardZeiger();
bool SanduhrSichtbar();

// The hourglass for the time of a block, also when it returns early; ende() shows the default pointer before. One
// made while the hourglass shows already leaves it to whoever showed it.
class Sanduhr
{
public:
    Sanduhr();
    ~Sanduhr();
    Sanduhr(const Sanduhr &) = delete;
    Sanduhr &operator=(const Sanduhr &) = delete;
    void ende();

private:
    bool m_gezeigt;
};

// Called with true to show the hourglass and with false to show the default pointer again, each time the pointer
// changes; installed in a platform::HookRegistry. Returns the one installed before.
using WaitPointer = std::function<void(bool hourglass)>;
WaitPointer setWaitPointer(WaitPointer pointer);

} // namespace platform
