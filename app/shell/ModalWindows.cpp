#include "shell/ErrorSink.h"

#include "pattern/DataContext.h"
#include "platform/Dialogs.h"
#include "tavoro/core/basAllgemein.h"

namespace shell {

void pauseOperationsInModalWindows()
{
    // A frame command that opens a modal window stays open until the window closes; the window's commands (a second
    // run after a refused bank file and its undo) must not be held to the errors raised before them, and what they
    // report (a notice at "Speichern") is shown when they end, not once the window has closed.
    platform::setModalGuard([] {
        struct Paused
        {
            pattern::OperationsPaused scopes{basAllgemein::memberContext()};
            std::shared_ptr<void> sink = ErrorSink::instance().pauseOperations();
        };
        return std::make_shared<Paused>();
    });
}

} // namespace shell
