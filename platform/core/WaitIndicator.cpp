#include "platform/WaitIndicator.h"

#include "platform/HookRegistry.h"

namespace platform {

namespace {

struct WaitHooks
{
    WaitIndicator indicator;
};
using WaitHookRegistry = HookRegistry<WaitHooks>;

void show(bool visible)
{
    if (const WaitIndicator &indicator = WaitHookRegistry::installed(&WaitHooks::indicator))
        indicator(visible);
}

} // namespace

void ShowBitteWarten()
{
    show(true);
}

void HideBitteWarten()
{
    show(false);
}

WaitIndicator setWaitIndicator(WaitIndicator indicator)
{
    return WaitHookRegistry::install(&WaitHooks::indicator, std::move(indicator));
}

} // namespace platform
