#pragma once
// The visible columns of a record page's grid as a table of key, caption and width (pixels).

#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"

#include <span>

namespace members::record {

struct GridColumnDef
{
    const char *key;
    const char *caption;
    int width;
};

inline void addGridColumns(platform::DataGrid &grid, std::span<const GridColumnDef> columns)
{
    for (const GridColumnDef &column : columns)
        grid.AddColumn(QString::fromUtf8(column.key), QString::fromUtf8(column.caption)).setWidth(column.width);
}

} // namespace members::record
