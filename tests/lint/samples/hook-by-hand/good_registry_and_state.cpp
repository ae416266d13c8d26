// Entries held by the registry, and statics that are no registered entries: state, a cache, a map of screens.
#include "platform/HookRegistry.h"

namespace {
struct DunningHooks
{
    ResultsOpener resultsOpener;
};
using DunningHookRegistry = platform::HookRegistry<DunningHooks>;

QElapsedTimer &sinceStart()
{
    static QElapsedTimer started;
    return started;
}

std::map<QString, FrameAction> &registeredActions()
{
    static std::map<QString, FrameAction> actions;
    return actions;
}

QObject *&owner()
{
    static QObject *asking = nullptr;
    return asking;
}
} // namespace

ResultsOpener setResultsOpener(ResultsOpener opener)
{
    return DunningHookRegistry::install(&DunningHooks::resultsOpener, std::move(opener));
}
