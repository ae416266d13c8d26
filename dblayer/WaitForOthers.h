#pragma once
// A wait for a file that another user or program holds, as the program shows it. SQLite waits for another's lock by
// pausing between its tries through the sleep of its system layer (the VFS), whichever connection waits and however
// long it was told to wait (the layer's wait, a PRAGMA busy_timeout); the layer's own pauses go the same way. A wait
// that lasts longer than a moment shows the wait indicator (platform::waitingForOthers) until the statement that
// waited has its lock or gives up: the program's event loop waits with it, and the indicator paints itself.

struct sqlite3_vfs;

namespace waitforothers {

// Puts the program's sleep in place of `system`'s for every connection opened after it (SQLite's default system
// layer from then on). Once per process, before the first connection. False when it could not be registered.
bool install(sqlite3_vfs &system);

// A pause of a wait of the layer's own for another user (an open that waits while another user replaces the file):
// counted as SQLite's are.
void pause(int milliseconds);

// After a step of a statement (or other work on a connection, or a wait of the layer's own): a wait of this thread
// is over, and what it showed goes.
void ended();

} // namespace waitforothers
