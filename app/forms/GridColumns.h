#pragma once
// The visible columns of a screen's grid as a table of key, caption and width (pixels).

#include "pattern/Property.h"
#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"

#include <span>

namespace forms {

// A column keyed by the rows' property (its class's `Prop` constant) or by a field the screen's source makes (its
// name). Either way the source given to the grid must fill it, and the screen tour reports a column it leaves empty.
struct GridColumnDef
{
    constexpr GridColumnDef(pattern::Property key, const char *caption, int width)
        : key(key), caption(caption), width(width)
    {}
    constexpr GridColumnDef(const char *field, const char *caption, int width)
        : GridColumnDef(pattern::Property(field), caption, width)
    {}

    pattern::Property key;
    const char *caption;
    int width;
};

inline void addGridColumns(platform::DataGrid &grid, std::span<const GridColumnDef> columns)
{
    for (const GridColumnDef &column : columns)
        grid.AddColumn(column.key, QString::fromUtf8(column.caption)).setWidth(column.width);
}

} // namespace forms
