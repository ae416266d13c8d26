/*
 * Sets the list's minimum width from the column's size hint, both frame edges and, with more
 * entries than maxVisibleItems, the scroll bar; an empty combo resets it to 0.
 */
#include "controls/ComboListWidth.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QStyle>

namespace controls {

void fitListToEntries(QComboBox &combo)
{
    QAbstractItemView *list = combo.view();
    if (!list)
        return;
    const int scrollBar = combo.count() > combo.maxVisibleItems()
                              ? combo.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list)
                              : 0;
    list->setMinimumWidth(combo.count() > 0 ? list->sizeHintForColumn(0) + 2 * list->frameWidth() + scrollBar : 0);
}

} // namespace controls
