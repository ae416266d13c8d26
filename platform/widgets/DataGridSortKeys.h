#pragma once
// The order of one grid column over all items, made once while the column's cells stay as they are: each item's rank
// among the column's values, texts in German order (case ignored), numbers and dates by value, empty cells first;
// values the order holds equal share a rank.

#include "platform/DataGridTypes.h"

#include <functional>
#include <QCollator>
#include <QVariant>
#include <vector>

namespace platform {

class ColumnOrder
{
public:
    ColumnOrder(DataGridSortType type, const QCollator &collator, int count,
                const std::function<const QVariant &(int)> &valueOf);
    // < 0, 0 or > 0 as item a sorts before, with or after item b (ascending).
    int compare(int a, int b) const;
    // The items' ranks, from 0.
    const std::vector<int> &ranks() const { return m_ranks; }

private:
    std::vector<int> m_ranks;
};

// The collator of the grid's text columns: German, without regard to case.
QCollator germanCollator();
// A cell as a number for sorting: numbers, Booleans (false first), dates as serials, and texts that start with a
// German number ("1.234,50 €"); false for an empty or other cell.
bool numberForSort(const QVariant &value, double *number);
// A cell as a date serial for sorting: dates, serial numbers and German date texts; false otherwise.
bool dateForSort(const QVariant &value, double *serial);

} // namespace platform
