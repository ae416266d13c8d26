// Entries held by the registry, keyed ones too, and statics that are no registered entries: state, a cache, an owner,
// a constant table of commands.
#include "platform/HookRegistry.h"

#include <QElapsedTimer>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>

using ResultsOpener = std::function<void(QWidget *)>;
using FrameAction = std::function<void()>;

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

const std::map<QString, std::function<void(QWidget &)>> fixedCommands = {
    {QStringLiteral("mnuHilfe"), [](QWidget &) {}},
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

FrameAction setFrameAction(const QString &name, FrameAction action)
{
    return FrameActionRegistry::install(&FrameActionHooks::actions, name, std::move(action));
}
