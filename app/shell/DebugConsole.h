#pragma once
// What start-up, the frame and the club need of the debug console: the trace line (the library roots reach Add by
// name, so they need not know the shell), showing the window, the club its commands look at, and closing the
// window with the frame. The console itself is an administration screen the program installs; the shell must
// open it without depending on it. Without one installed every line is dropped, as outside debug mode.

#include <functional>
#include <memory>
#include <QObject>
#include <QString>

class clsDatenbank;

namespace shell {

class DebugConsole : public QObject
{
    Q_OBJECT
public:
    explicit DebugConsole(QObject *parent = nullptr) : QObject(parent) {}

    // One trace line; Color indexes the 16-colour text-mode palette.
    Q_INVOKABLE virtual void Add(const QString &Text, int Color = 0, bool Bold = false,
                                 const QString &Objekt = QString(), const QString &Routine = QString());
    // Shows the window without blocking (debug mode only).
    virtual void Show() {}
    // The club whose databases and paths the console lists; nullptr while none is open.
    virtual void setDatenbank(clsDatenbank *club);
    // Closes the window when the frame closes (debug mode only).
    virtual void CloseWindow() {}
};

using DebugConsoleFactory = std::function<std::unique_ptr<DebugConsole>()>;

// Installs the console of the program run (an empty factory: none); returns the previous factory.
DebugConsoleFactory setDebugConsoleFactory(DebugConsoleFactory factory);
// A new console from the installed factory, or one that drops every line.
std::unique_ptr<DebugConsole> createDebugConsole();

} // namespace shell
