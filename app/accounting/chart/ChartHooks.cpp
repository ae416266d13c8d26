/*
 * Keeps the functions through which the chart screens open a rubric chooser and two printouts
 * provided elsewhere. A provider installs its function through a setter, and a screen fetches it
 * through the matching getter when it needs it. All three live in one registry, each addressed by
 * its member of ChartHooks.
 */
#include "accounting/chart/ChartHooks.h"

#include "platform/HookRegistry.h"

namespace accounting::chart {

namespace {

struct ChartHooks
{
    RubricChooser rubricChooser;
    AccountStatementPrinter statementPrinter;
    ChartPrinter chartPrinter;
};
using ChartHookRegistry = platform::HookRegistry<ChartHooks>;

} // namespace

void setRubricChooser(RubricChooser chooser)
{
    ChartHookRegistry::install(&ChartHooks::rubricChooser, std::move(chooser));
}

const RubricChooser &rubricChooser()
{
    return ChartHookRegistry::installed(&ChartHooks::rubricChooser);
}

void setAccountStatementPrinter(AccountStatementPrinter printer)
{
    ChartHookRegistry::install(&ChartHooks::statementPrinter, std::move(printer));
}

const AccountStatementPrinter &accountStatementPrinter()
{
    // May be an empty function, so callers test it first; calling an empty std::function throws.
    return ChartHookRegistry::installed(&ChartHooks::statementPrinter);
}

void setChartPrinter(ChartPrinter printer)
{
    ChartHookRegistry::install(&ChartHooks::chartPrinter, std::move(printer));
}

const ChartPrinter &chartPrinter()
{
    return ChartHookRegistry::installed(&ChartHooks::chartPrinter);
}

} // namespace accounting::chart
