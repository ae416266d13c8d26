#include "forms/RowGrid.h"

#include "platform/DataGrid.h"

#include <memory>
#include <optional>

namespace forms {

platform::DataGrid *newRowGrid(QWidget *parent)
{
    auto *grid = new platform::DataGrid(parent);
    grid->setObjectName(QStringLiteral("GridEX"));
    grid->AddColumn(QStringLiteral("ColIndex"), QStringLiteral("ColIndex")).setVisible(false);
    grid->AddColumn(QStringLiteral("ID"), QStringLiteral("ID")).setVisible(false);
    return grid;
}

int currentPosition(const platform::DataGrid &grid)
{
    return grid.Row() > 0 ? grid.CurrentColIndex() : 0;
}

void showPosition(platform::DataGrid &grid, int position)
{
    grid.Refetch();
    grid.setRow(grid.RowOfItem(position));
}

void onRowDoubleClick(platform::DataGrid &grid, std::function<void()> action)
{
    // The grid reports double clicks on its header too: the press before it tells where it was.
    auto press = std::make_shared<std::optional<QPoint>>();
    QObject::connect(&grid, &platform::DataGrid::MouseDown, &grid,
                     [press](Qt::MouseButton, Qt::KeyboardModifiers, const QPoint &point) { *press = point; });
    QObject::connect(&grid, &platform::DataGrid::DblClick, &grid, [&grid, press, action] {
        if (press->has_value() && grid.HitTest(**press) != platform::DataGridHitArea::DataCell)
            return;
        action();
    });
}

} // namespace forms
