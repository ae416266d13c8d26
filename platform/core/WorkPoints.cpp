/*
 * Keeps one replaceable hook and calls it with a name whenever the program reaches a work point.
 */
#include "platform/WorkPoints.h"

#include "platform/HookRegistry.h"

namespace platform {

namespace {

struct WorkPointHooks
{
    std::function<void(const QString &)> atWorkPoint;
};
using WorkPointRegistry = HookRegistry<WorkPointHooks>;

} // namespace

std::function<void(const QString &)> setAtWorkPoint(std::function<void(const QString &)> hook)
{
    return WorkPointRegistry::install(&WorkPointHooks::atWorkPoint, std::move(hook));
}

// With no hook installed the call does nothing, so work points can stay in place.
void atWorkPoint(const QString &name)
{
    if (const auto &hook = WorkPointRegistry::installed(&WorkPointHooks::atWorkPoint))
        hook(name);
}

} // namespace platform
