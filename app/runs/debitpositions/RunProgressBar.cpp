/*
 * Creates the bar hidden and under a fixed object name; its parent owns it.
 */
#include "runs/debitpositions/RunProgressBar.h"

namespace runs {

QProgressBar *runProgressBar(QWidget *parent)
{
    auto *bar = new QProgressBar(parent);
    bar->setObjectName(QStringLiteral("prgFortschritt"));
    bar->setVisible(false);
    return bar;
}

} // namespace runs
