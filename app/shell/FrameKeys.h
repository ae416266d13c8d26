#pragma once
// The frame's keys for its program windows stay in the frame's own window: Ctrl+Tab and Ctrl+Shift+Tab step through
// the program windows and releasing Ctrl brings the one stepped to to the front only there, and Ctrl+F4 closes the
// program window in front, maximised or not, whatever the platform binds to closing a window. A dialog the frame
// opened (whose parent may well be a program window) keeps its keys: Ctrl+Tab and Ctrl+PgDown turn its pages, Ctrl
// alone changes no window behind it, and Ctrl+F4 typed in it closes nothing. While a dialog or message box is open, a
// key for the frame does nothing.

class QMdiArea;

namespace shell {

// Qt's window area watches every key of the application; from now on it is given only those of its own window, and
// every other event of the application it watches as before; Ctrl+F4 in the frame's window closes its window in front.
void keepWindowKeysInTheFrame(QMdiArea &area);

} // namespace shell
