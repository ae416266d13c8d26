/*
 * Keeps the frame's menu commands in a hook registry, as a map keyed by control name, so that a
 * command can be registered and looked up without either side knowing the other.
 */
#include "shell/FrameActions.h"

#include "platform/HookRegistry.h"

#include <map>

namespace shell {

namespace {

struct FrameActionHooks
{
    std::map<QString, FrameAction> actions; // by the menu item's control name
};
using FrameActionRegistry = platform::HookRegistry<FrameActionHooks>;

} // namespace

FrameAction registerFrameAction(const QString &controlName, FrameAction action)
{
    return FrameActionRegistry::install(&FrameActionHooks::actions, controlName, std::move(action));
}

FrameAction frameAction(const QString &controlName)
{
    return FrameActionRegistry::installed(&FrameActionHooks::actions, controlName);
}

} // namespace shell
