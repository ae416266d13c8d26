#pragma once
// The administration screens the frame reaches by name: the system control panel as a program of the registry,
// and the debug console as the trace window of the program run. The users and rights, the club settings, the
// personal options and the event log open from the control panel.

namespace admin {

// Registers the control panel's content and installs the debug console; the program calls it once at its start.
void registerScreens();

} // namespace admin
