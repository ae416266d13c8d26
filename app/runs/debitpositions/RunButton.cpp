/*
 * Creates a run button owned by its parent; the caption is read as UTF-8, so umlauts survive, the
 * name as Latin-1.
 */
#include "runs/debitpositions/RunButton.h"

#include <QPushButton>

namespace runs {

QPushButton *runButton(QWidget *parent, const char *name, const char *caption)
{
    auto *button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace runs
