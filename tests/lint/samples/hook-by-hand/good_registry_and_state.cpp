// Entries held by the registry, keyed ones too, and statics that are no registered entries: state, a cache, a
// constant table of commands.
#include "platform/HookRegistry.h"

namespace {
struct DunningHooks
{
    ResultsOpener resultsOpener;
};
using DunningHookRegistry = platform::HookRegistry<DunningHooks>;

struct FrameActionHooks
{
    std::map<QString, FrameAction> actions;
};
using FrameActionRegistry = platform::HookRegistry<FrameActionHooks>;

const std::map<QString, std::function<void(fMDI &)>> fixedCommands = {
    {QStringLiteral("mnuHilfe"), [](fMDI &) {}},
};

QElapsedTimer &sinceStart()
{
    static QElapsedTimer started;
    return started;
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
