#include "shell/DebugConsole.h"

namespace shell {

namespace {

DebugConsoleFactory &installedFactory()
{
    static DebugConsoleFactory factory;
    return factory;
}

} // namespace

void DebugConsole::Add(const QString &, int, bool, const QString &, const QString &) {}

void DebugConsole::setDatenbank(clsDatenbank *) {}

DebugConsoleFactory setDebugConsoleFactory(DebugConsoleFactory factory)
{
    DebugConsoleFactory previous = std::move(installedFactory());
    installedFactory() = std::move(factory);
    return previous;
}

std::unique_ptr<DebugConsole> createDebugConsole()
{
    if (installedFactory())
        if (std::unique_ptr<DebugConsole> console = installedFactory()())
            return console;
    return std::make_unique<DebugConsole>();
}

} // namespace shell
