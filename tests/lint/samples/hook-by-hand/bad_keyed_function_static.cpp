// The commands of menu items by their control name, a map in a function's static of its own.
#include <QString>

#include <functional>
#include <map>

using FrameAction = std::function<void()>;

namespace shell {
namespace {
std::map<QString, FrameAction> &registeredActions()
{
    static std::map<QString, FrameAction> actions;
    return actions;
}
} // namespace

FrameAction frameAction(const QString &controlName)
{
    const auto found = registeredActions().find(controlName);
    return found == registeredActions().end() ? FrameAction() : found->second;
}
} // namespace shell
