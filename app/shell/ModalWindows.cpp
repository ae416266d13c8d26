#include "shell/ErrorSink.h"

#include "pattern/DataContext.h"
#include "platform/Dialogs.h"
#include "tavoro/core/basAllgemein.h"

namespace shell {

void pauseOperationsInModalWindows()
{
    // A frame command that opens a modal window stays open until the window closes; the window's commands (a second
    // run after a refused bank file and its undo) must not be held to the errors raised before them.
    platform::setModalGuard([] { return std::make_shared<pattern::OperationsPaused>(basAllgemein::memberContext()); });
}

} // namespace shell
