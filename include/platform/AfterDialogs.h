#pragma once
// Work that closes or replaces windows waits until no dialog or message box is open: a dialog runs its own event
// loop on the stack of the window that opened it, and that window must not go while the dialog still runs.

#include <functional>

class QObject;

namespace platform {

// Runs `work` once control is back in the event loop and no modal dialog or message box is open (a question a script
// answers counts as open while it is asked: questionsOpen); not at all when `context` is gone by then.
void afterDialogs(QObject *context, std::function<void()> work);

} // namespace platform
