// A hook of a function type under an alias whose name says nothing of an entry, in a static of its own.
#include <QString>

#include <functional>

using WaitIndicator = std::function<void(bool)>;

namespace {
WaitIndicator &indicator()
{
    static WaitIndicator current;
    return current;
}
} // namespace

void setWaitIndicator(WaitIndicator shown)
{
    indicator() = std::move(shown);
}
