#pragma once
// The columns of the result lists of a debit-position run, declared as tables: key, caption, the field of the row
// source that fills the column (its own key when none), visibility and kind.

#include "platform/DataGridTypes.h"

#include <span>
#include <vector>

namespace platform {
class DataGrid;
}

namespace runs::debitpositions {

struct LogLineColumn
{
    enum Kind { Text, Numeric, Amount, Date };
    const char *key;
    const char *caption;
    bool visible = true;
    Kind kind = Text;
    const char *field = nullptr;
};

// Adds the columns to the grid and returns the map of the fields that fill them.
std::vector<platform::DataGridField> addLogLineColumns(platform::DataGrid &grid,
                                                       std::span<const LogLineColumn> columns);

} // namespace runs::debitpositions
