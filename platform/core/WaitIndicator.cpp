#include "platform/WaitIndicator.h"

#include "platform/HookRegistry.h"

#include <QCoreApplication>
#include <QThread>

namespace platform {

namespace {

// What shows now: the box as the work asked for it, the wait for another's file, and the pointer.
struct Shown
{
    bool box = false;
    bool waiting = false;
    bool hourglass = false;
};

// The indicator and the pointer installed, with what they were told: a scope that puts back the ones installed
// before puts back what those were told.
struct WaitHooks
{
    WaitIndicator indicator;
    WaitPointer pointer;
    Shown shown;
};
using WaitHookRegistry = HookRegistry<WaitHooks>;

Shown shown()
{
    return WaitHookRegistry::installed(&WaitHooks::shown);
}

void keep(Shown now)
{
    WaitHookRegistry::install(&WaitHooks::shown, now);
}

void tellIndicator(bool visible)
{
    if (const WaitIndicator &indicator = WaitHookRegistry::installed(&WaitHooks::indicator))
        indicator(visible);
}

void showPointer(bool hourglass)
{
    Shown now = shown();
    if (now.hourglass == hourglass)
        return;
    now.hourglass = hourglass;
    keep(now);
    if (const WaitPointer &pointer = WaitHookRegistry::installed(&WaitHooks::pointer))
        pointer(hourglass);
}

} // namespace

void ShowBitteWarten()
{
    Shown now = shown();
    now.box = true;
    keep(now);
    tellIndicator(true);
}

void ShowBitteWartenAfterAnswer()
{
    // The question's window is gone from the program; the window system learns it, and asks for what lay under it,
    // through events the loop would deliver, which the work about to begin keeps waiting.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    ShowBitteWarten();
}

void HideBitteWarten()
{
    Shown now = shown();
    now.box = false;
    keep(now);
    if (!now.waiting)
        tellIndicator(false);
}

void waitingForOthers(bool waiting)
{
    // The box belongs to the windows' thread: a wait of another thread (a file checked in the background) shows
    // nothing.
    const QCoreApplication *application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        return;
    Shown now = shown();
    if (now.waiting == waiting)
        return;
    now.waiting = waiting;
    keep(now);
    if (!now.box)
        tellIndicator(waiting);
}

WaitIndicator setWaitIndicator(WaitIndicator indicator)
{
    return WaitHookRegistry::install(&WaitHooks::indicator, std::move(indicator));
}

void ShowSanduhr()
{
    showPointer(true);
}

void ShowStandardZeiger()
{
    showPointer(false);
}

bool SanduhrSichtbar()
{
    return shown().hourglass;
}

Sanduhr::Sanduhr() : m_gezeigt(!SanduhrSichtbar())
{
    if (m_gezeigt)
        ShowSanduhr();
}

Sanduhr::~Sanduhr()
{
    ende();
}

void Sanduhr::ende()
{
    if (m_gezeigt)
        ShowStandardZeiger();
    m_gezeigt = false;
}

WaitPointer setWaitPointer(WaitPointer pointer)
{
    return WaitHookRegistry::install(&WaitHooks::pointer, std::move(pointer));
}

} // namespace platform
