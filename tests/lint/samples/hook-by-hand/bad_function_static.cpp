// A hook kept as a function type in a static of its own.
#include <QString>

#include <functional>

namespace {
std::function<void(bool)> &waitHook()
{
    static std::function<void(bool)> hook;
    return hook;
}
} // namespace

void setWaitHook(std::function<void(bool)> hook)
{
    waitHook() = std::move(hook);
}
