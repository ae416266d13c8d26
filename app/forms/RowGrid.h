#pragma once
// What the lists over a collection share: their grid (hidden "ColIndex" and "ID" columns that tie a row to its item
// whatever the sort), the current row's item, and the double click on a data row.

#include <functional>
#include <memory>
#include <QStringList>

class QObject;
class QWidget;
namespace pattern {
class CollectionBase;
class DataContext;
class ItemBase;
} // namespace pattern
namespace platform {
class DataGrid;
}

namespace forms {

// A grid named "GridEX" with the hidden columns "ColIndex" and "ID".
platform::DataGrid *newRowGrid(QWidget *parent);
// The position of the current row's item; 0 without a current row.
int currentPosition(const platform::DataGrid &grid);
// Reads the rows again (after a dialog or a deletion) and puts the cursor on the row of the item at that position.
void showPosition(platform::DataGrid &grid, int position);
// Reads the rows again as stored and shows them, the cursor on the item it was on (by its key) where that is still
// there, else on the row that took its place: after an editor found its row deleted by another user, and whenever
// committed work wrote the rows' tables (followStoredRows). `alsoShow` as there.
void readRowsAgain(platform::DataGrid &grid, pattern::CollectionBase &rows, const std::function<void()> &alsoShow = {});
// Keeps the grid over `rows` in step with committed work, of this window or another, that wrote one of `tables`:
// the collection is read again and the cursor stays on its item. A collection that holds work not saved yet (a new
// or changed item) is not read over. `alsoShow` brings what the window shows beside the rows (totals) and what its
// cells read besides the items up to date, before the grid reads the rows again.
// A grid without a source, whose rows are asked for one by one, takes the collection's count.
// The watch lives as long as the grid; delete it when the grid shows another collection.
QObject *followStoredRows(platform::DataGrid &grid, const std::shared_ptr<pattern::CollectionBase> &rows,
                          const QStringList &tables, std::function<void()> alsoShow = {});
// The same for a grid over whichever collection `rows` gives when the tables changed (an owner that may drop its
// list and read a new one); none: nothing to read.
QObject *followStoredRows(platform::DataGrid &grid, pattern::DataContext &context,
                          std::function<std::shared_ptr<pattern::CollectionBase>()> rows, const QStringList &tables,
                          std::function<void()> alsoShow = {});
// Gives up what a list holds unsaved: new rows leave it, changed rows show again what is stored.
void dropUnsavedRows(pattern::CollectionBase &rows);
// After an editor on one of the rows: what it left unsaved leaves the list at once (dropUnsavedRows) and the grid
// shows it; what it saved the grid shows by following its tables.
void dropUnsavedEdit(const pattern::ItemBase &edited, pattern::CollectionBase &rows, platform::DataGrid &grid);
// Runs the action on a double click on a data row, and on Return or Enter on the row the cursor stands on, the
// keyboard's way to open it (the key then goes no further, to no default button); a double click on a column header
// or on empty space, and Return without a row, open nothing.
void onRowDoubleClick(platform::DataGrid &grid, std::function<void()> action);

} // namespace forms
