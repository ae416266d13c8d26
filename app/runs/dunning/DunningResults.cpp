/*
 * Keeps one opener for the whole program, so the dunning dialogs can show a run's results without
 * knowing the window that does it.
 */
#include "runs/dunning/DunningResults.h"

#include "platform/HookRegistry.h"

namespace runs::dunning {

namespace {

struct DunningHooks
{
    ResultsOpener resultsOpener;
};
using DunningHookRegistry = platform::HookRegistry<DunningHooks>;

} // namespace

ResultsOpener setResultsOpener(ResultsOpener opener)
{
    return DunningHookRegistry::install(&DunningHooks::resultsOpener, std::move(opener));
}

bool canShowResults()
{
    return bool(DunningHookRegistry::installed(&DunningHooks::resultsOpener));
}

// Without an opener or a run nothing happens, so callers need no test before the call.
void showResults(const std::shared_ptr<clsBEITRAGSEINZUEGEItem> &run, QWidget *parent)
{
    if (const ResultsOpener &opener = DunningHookRegistry::installed(&DunningHooks::resultsOpener); opener && run)
        opener(run, parent);
}

} // namespace runs::dunning
