#include "AccountHooks.h"

#include "platform/HookRegistry.h"

namespace textscreens {

namespace {

struct LetterAccountHooks
{
    AccountPeriodAsker periodAsker;
    AccountingRootSource rootSource;
};
using LetterAccountHookRegistry = platform::HookRegistry<LetterAccountHooks>;

} // namespace

void setAccountPeriodAsker(AccountPeriodAsker asker)
{
    LetterAccountHookRegistry::install(&LetterAccountHooks::periodAsker, std::move(asker));
}

const AccountPeriodAsker &accountPeriodAsker()
{
    return LetterAccountHookRegistry::installed(&LetterAccountHooks::periodAsker);
}

void setAccountingRootSource(AccountingRootSource source)
{
    LetterAccountHookRegistry::install(&LetterAccountHooks::rootSource, std::move(source));
}

const AccountingRootSource &accountingRootSource()
{
    return LetterAccountHookRegistry::installed(&LetterAccountHooks::rootSource);
}

} // namespace textscreens
