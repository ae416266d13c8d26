// A hook kept as a function in a namespace-scope static.
#include <QString>

#include <functional>

namespace shell {
namespace {
static std::function<void(bool)> waitHook;
} // namespace

void setWaitHook(std::function<void(bool)> hook)
{
    waitHook = std::move(hook);
}
} // namespace shell
