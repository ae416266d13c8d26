#pragma once
// The progress of a long run over members in its dialog's bar. The run works on the one thread, so the window is
// repainted between the steps; user input waits, so that no second run starts meanwhile.

#include <QtGlobal>

class QProgressBar;

namespace members {

// Shows the bar at done of total; every hundredth step and the last one repaint the window.
void showRunProgress(QProgressBar &bar, qint32 done, qint32 total);

} // namespace members
