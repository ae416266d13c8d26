#include "AccountHooks.h"

namespace textscreens {

namespace {

AccountPeriodAsker &periodAsker()
{
    static AccountPeriodAsker installed;
    return installed;
}

AccountingRootSource &rootSource()
{
    static AccountingRootSource installed;
    return installed;
}

} // namespace

void setAccountPeriodAsker(AccountPeriodAsker asker)
{
    periodAsker() = std::move(asker);
}

const AccountPeriodAsker &accountPeriodAsker()
{
    return periodAsker();
}

void setAccountingRootSource(AccountingRootSource source)
{
    rootSource() = std::move(source);
}

const AccountingRootSource &accountingRootSource()
{
    return rootSource();
}

} // namespace textscreens
