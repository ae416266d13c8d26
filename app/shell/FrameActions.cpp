#include "shell/FrameActions.h"

#include <map>

namespace shell {

namespace {

std::map<QString, FrameAction> &registeredActions()
{
    static std::map<QString, FrameAction> actions;
    return actions;
}

} // namespace

FrameAction registerFrameAction(const QString &controlName, FrameAction action)
{
    auto &actions = registeredActions();
    FrameAction previous;
    if (const auto found = actions.find(controlName); found != actions.end()) {
        previous = std::move(found->second);
        actions.erase(found);
    }
    if (action)
        actions.emplace(controlName, std::move(action));
    return previous;
}

FrameAction frameAction(const QString &controlName)
{
    const auto &actions = registeredActions();
    const auto found = actions.find(controlName);
    return found == actions.end() ? FrameAction() : found->second;
}

} // namespace shell
