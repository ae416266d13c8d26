#pragma once
// The progress of a run in its window: a bar ("prgFortschritt", hidden until the run reports), and the run's
// reports shown in it for as long as a ShownProgress lives. The one way every run of these screens (debit
// positions, collections, bank files, dunning) shows how far it is while it works on the one thread.

#include "members/RunProgress.h"

#include <QProgressBar>

namespace runs {

QProgressBar *runProgressBar(QWidget *parent);

template <class Run> class ShownProgress
{
public:
    // Without a bar the run reports to nobody.
    ShownProgress(Run &run, QProgressBar *bar) : m_run(run), m_bar(bar)
    {
        if (bar)
            run.setProgress([bar](qint32 done, qint32 total) { members::showRunProgress(*bar, done, total); });
    }
    ~ShownProgress()
    {
        m_run.setProgress(nullptr);
        if (m_bar)
            m_bar->setVisible(false);
    }
    ShownProgress(const ShownProgress &) = delete;
    ShownProgress &operator=(const ShownProgress &) = delete;

private:
    Run &m_run;
    QProgressBar *m_bar;
};

} // namespace runs
