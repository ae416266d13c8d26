/*
 * Turns a table of column descriptions into grid columns and a matching field map, in the order of
 * the table. The caller passes the returned map on to whatever fills the grid.
 */
#include "runs/debitpositions/LogLineColumns.h"

#include "platform/DataGrid.h"

namespace runs::debitpositions {

std::vector<platform::DataGridField> addLogLineColumns(platform::DataGrid &grid, std::span<const LogLineColumn> columns)
{
    std::vector<platform::DataGridField> map;
    for (const LogLineColumn &entry : columns) {
        platform::DataGridColumn &column = grid.AddColumn(QLatin1String(entry.key), QString::fromUtf8(entry.caption));
        column.setVisible(entry.visible);
        // Text columns keep the grid's default sorting and alignment.
        switch (entry.kind) {
        case LogLineColumn::Numeric:
            column.setSortType(platform::DataGridSortType::Numeric);
            break;
        case LogLineColumn::Amount:
            column.setSortType(platform::DataGridSortType::Numeric);
            column.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            break;
        case LogLineColumn::Date:
            column.setSortType(platform::DataGridSortType::Date);
            column.setFormat(QStringLiteral("dd.mm.yyyy"));
            break;
        case LogLineColumn::Text:
            break;
        }
        const QString key = QLatin1String(entry.key);
        // An entry with key "Soll" and no field name maps to "Soll" itself; with a field name, the
        // column is filled from that field instead.
        map.push_back({key, entry.field.name ? QString::fromLatin1(entry.field.name) : key});
    }
    return map;
}

} // namespace runs::debitpositions
