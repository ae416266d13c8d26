/*
 * Creates the debug console through an installed factory. Without a factory, or when it returns
 * null, the caller gets the base class, whose methods here do nothing, so the result can be used
 * without a null test.
 */
#include "shell/DebugConsole.h"

#include "platform/HookRegistry.h"

namespace shell {

namespace {

struct DebugConsoleHooks
{
    DebugConsoleFactory factory;
};
using DebugConsoleHookRegistry = platform::HookRegistry<DebugConsoleHooks>;

} // namespace

void DebugConsole::Add(const QString &, int, bool, const QString &, const QString &) {}

void DebugConsole::setDatenbank(clsDatenbank *) {}

// An empty factory brings back the silent base console.
DebugConsoleFactory setDebugConsoleFactory(DebugConsoleFactory factory)
{
    return DebugConsoleHookRegistry::install(&DebugConsoleHooks::factory, std::move(factory));
}

std::unique_ptr<DebugConsole> createDebugConsole()
{
    if (const DebugConsoleFactory &factory = DebugConsoleHookRegistry::installed(&DebugConsoleHooks::factory))
        if (std::unique_ptr<DebugConsole> console = factory())
            return console;
    return std::make_unique<DebugConsole>();
}

} // namespace shell
