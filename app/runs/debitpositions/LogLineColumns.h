#pragma once
// The columns of the result lists of a debit-position run, declared as tables: key, caption, the field of the row
// source that fills the column (its own key when none), visibility and kind.

#include "pattern/Property.h"
#include "platform/DataGridTypes.h"

#include <span>
#include <vector>

namespace platform {
class DataGrid;
}

namespace runs::debitpositions {

// The field of the row source that fills a column: the line's property by its `Prop` constant, or a field the
// source makes by its name; none for the source's field of the column's own key.
struct LogLineField
{
    constexpr LogLineField(pattern::Property property) : name(property.name()) {}
    constexpr LogLineField(const char *made) : name(made) {}

    const char *name;
};

struct LogLineColumn
{
    enum Kind { Text, Numeric, Amount, Date };
    const char *key;
    const char *caption;
    bool visible = true;
    Kind kind = Text;
    LogLineField field = nullptr;
};

// Adds the columns to the grid and returns the map of the fields that fill them: every column has its entry, so that
// the screen tour reports a column the source does not fill.
std::vector<platform::DataGridField> addLogLineColumns(platform::DataGrid &grid,
                                                       std::span<const LogLineColumn> columns);

} // namespace runs::debitpositions
