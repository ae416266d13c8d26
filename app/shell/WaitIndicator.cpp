#include "WaitIndicator.h"

namespace shell {

namespace {

WaitIndicator &indicator()
{
    static WaitIndicator current;
    return current;
}

void show(bool visible)
{
    if (indicator())
        indicator()(visible);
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

WaitIndicator setWaitIndicator(WaitIndicator value)
{
    WaitIndicator previous = std::move(indicator());
    indicator() = std::move(value);
    return previous;
}

} // namespace shell
