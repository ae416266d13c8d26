/*
 * Keeps a run's figures within the bar's range and lets pending events through at intervals.
 */
#include "members/RunProgress.h"

#include <QCoreApplication>
#include <QProgressBar>

namespace members {

void showRunProgress(QProgressBar &bar, qint32 done, qint32 total)
{
    bar.setVisible(true);
    // A total of 0 becomes 1, because a QProgressBar with the range 0 to 0 shows a busy indicator
    // instead of a value.
    bar.setMaximum(qMax(total, 1));
    bar.setValue(qMin(done, bar.maximum()));
    if (done % 100 == 1 || done >= total)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace members
