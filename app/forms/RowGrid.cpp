/*
 * Keeps a sortable grid and the collection behind it pointing at the same item. The hidden
 * ColIndex carries an item's position in the collection, which the functions here use instead of
 * the grid's row number. Since positions shift when rows are read again, the cursor is carried
 * over by ID. A table watch starts that reading after committed work, the drop functions clear
 * unsaved items out of the collection, and an event filter and two signal connections open the
 * current row.
 */
#include "forms/RowGrid.h"

#include "pattern/CollectionBase.h"
#include "pattern/ItemBase.h"
#include "pattern/TableWatch.h"
#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"
#include "platform/WholeWidget.h"

#include <QEvent>
#include <QKeyEvent>
#include <QTreeView>

#include <algorithm>
#include <memory>
#include <optional>

namespace forms {

platform::DataGrid *newRowGrid(QWidget *parent)
{
    auto *grid = new platform::DataGrid(parent);
    grid->setObjectName(QStringLiteral("GridEX"));
    // Both are numbers: a list that sorts by ID after its own key takes 9 before 10.
    for (const QString &key : {QStringLiteral("ColIndex"), QStringLiteral("ID")}) {
        platform::DataGridColumn &column = grid->AddColumn(key, key);
        column.setVisible(false);
        column.setSortType(platform::DataGridSortType::Numeric);
    }
    return grid;
}

int currentPosition(const platform::DataGrid &grid)
{
    // Row numbers of data start at 1; without a data row the result is 0, which callers take as no
    // item.
    return grid.Row() > 0 ? grid.CurrentColIndex() : 0;
}

void showPosition(platform::DataGrid &grid, int position)
{
    // The rows are fetched first because RowOfItem looks the position up among the rows now shown:
    // in a sorted list, item 3 may stand in row 1.
    grid.Refetch();
    grid.setRow(grid.RowOfItem(position));
}

void readRowsAgain(platform::DataGrid &grid, pattern::CollectionBase &rows, const std::function<void()> &alsoShow)
{
    const int position = currentPosition(grid);
    // Taken before Refresh, since afterwards the same position may belong to another item.
    const qint32 id = position > 0 ? rows.IdAt(position) : 0;
    rows.Refresh();
    // A grid that asks for its rows one by one learns their number from the collection.
    if (!grid.Source())
        grid.setItemCount(rows.CountAll());
    if (alsoShow)
        alsoShow();
    const int again = id > 0 ? rows.PositionOfId(id) : 0;
    // With the cursor on position 5 and two earlier rows deleted, the ID is found again at
    // position 3. If the item itself is gone and 4 rows remain, the cursor goes to min(5, 4) = 4;
    // an empty list gives 0.
    showPosition(grid, again > 0 ? again : std::min(position, rows.CountAll()));
}

QObject *followStoredRows(platform::DataGrid &grid, const std::shared_ptr<pattern::CollectionBase> &rows,
                          const QStringList &tables, std::function<void()> alsoShow)
{
    if (!rows)
        return nullptr;
    // The watch holds the collection weakly, so following it does not keep it alive after its
    // owner lets go. The callback then gets nothing and leaves the grid as it is.
    const std::weak_ptr<pattern::CollectionBase> shown = rows;
    return followStoredRows(
        grid, rows->context(), [shown] { return shown.lock(); }, tables, std::move(alsoShow));
}

QObject *followStoredRows(platform::DataGrid &grid, pattern::DataContext &context,
                          std::function<std::shared_ptr<pattern::CollectionBase>()> rows, const QStringList &tables,
                          std::function<void()> alsoShow)
{
    // The grid is the parent of the watch, which ties the reference captured in the callback to
    // the grid's lifetime.
    return new pattern::TableWatch(
        context, tables,
        [&grid, rows, alsoShow] {
            const std::shared_ptr<pattern::CollectionBase> held = rows();
            if (!held || held->HoldsUnsavedWork())
                return;
            readRowsAgain(grid, *held, alsoShow);
        },
        &grid);
}

void dropUnsavedRows(pattern::CollectionBase &rows)
{
    // Runs from the last position down, so that a removal does not move the positions still to be
    // visited. Positions count from 1 and the items from 0: position 3 is items()[2].
    for (qint32 position = rows.CountAll(); position >= 1; --position) {
        const pattern::ItemPtr row = rows.items()[size_t(position - 1)];
        if (!row)
            continue; // not made yet: as stored
        if (row->Status() == pattern::StatusNew)
            rows.Remove(position);
        else if (row->Status() == pattern::StatusChanged)
            row->GetOldValues();
    }
    // Removals leave gaps or shifts in the numbering, and the grid finds its items by ColIndex.
    rows.RefreshColIndex();
}

void dropUnsavedEdit(const pattern::ItemBase &edited, pattern::CollectionBase &rows, platform::DataGrid &grid)
{
    // An unchanged item has nothing left to give up. Otherwise the whole collection is cleaned,
    // not only the edited row.
    if (edited.Status() == pattern::StatusUnchanged)
        return;
    dropUnsavedRows(rows);
    grid.Refetch();
}

namespace {

// Return or Enter on the grid's current data row runs the row's action.
class ReturnOpensRow : public QObject
{
public:
    ReturnOpensRow(platform::DataGrid &grid, std::function<void()> action)
        : QObject(&grid), m_grid(grid), m_action(std::move(action))
    {
        // The filter sits on the inner view, because that is the widget that receives the keys.
        grid.View()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        platform::DataGrid *grid = m_grid.get();
        if (!grid || watched != grid->View())
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Enter on the number pad carries the keypad modifier, so that one is let through;
        // Ctrl+Return and the like go on to the view.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->modifiers() & ~Qt::KeypadModifier ||
            grid->CurrentColIndex() <= 0)
            return false;
        m_action();
        return true;
    }

private:
    platform::WholeWidget<platform::DataGrid> m_grid;
    std::function<void()> m_action;
};

} // namespace

void onRowDoubleClick(platform::DataGrid &grid, std::function<void()> action)
{
    // The grid owns the filter object as its child. The action is passed as a copy because the
    // double click below needs it too.
    new ReturnOpensRow(grid, action);
    // The grid reports double clicks on its header too: the press before it tells where it was.
    auto press = std::make_shared<std::optional<QPoint>>();
    QObject::connect(&grid, &platform::DataGrid::MouseDown, &grid,
                     [press](Qt::MouseButton, Qt::KeyboardModifiers, const QPoint &point) { *press = point; });
    QObject::connect(&grid, &platform::DataGrid::DblClick, &grid, [&grid, press, action] {
        // A double click with no press recorded before it counts as one on a row.
        if (press->has_value() && grid.HitTest(**press) != platform::DataGridHitArea::DataCell)
            return;
        action();
    });
}

} // namespace forms
