#pragma once
// Menu items of the frame whose command opens a screen of another part of the program (flag MenuOwnAction, found by
// control name). The program registers them at its start, so that the frame never depends on the screens behind
// them; an item of that kind without a registered command stays disabled like one whose screen is not part of
// this version.

#include <functional>
#include <QString>

class fMDI;

namespace shell {

// Runs on the frame whose menu was clicked, inside its error operation.
using FrameAction = std::function<void(fMDI &frame)>;

// Registers (or, with an empty action, removes) the command of a menu item; returns the previous one.
FrameAction registerFrameAction(const QString &controlName, FrameAction action);
// The registered command of a menu item, or an empty one.
FrameAction frameAction(const QString &controlName);

} // namespace shell
