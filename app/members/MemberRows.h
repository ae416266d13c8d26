#pragma once
// What the member screens' lists share: their grid (hidden "ColIndex" and "ID" columns that tie a row to its item
// whatever the sort), the current row's item, and deleting a row, which is written at once.

#include <functional>
#include <QtGlobal>

class QWidget;
namespace pattern {
class ItemBase;
}
namespace platform {
class DataGrid;
}

namespace members {

// A grid named "GridEX" with the hidden columns "ColIndex" and "ID".
platform::DataGrid *newRowGrid(QWidget *parent);
// The position of the current row's item; 0 without a current row.
int currentPosition(const platform::DataGrid &grid);

// Runs the action on a double click on a data row; one on a column header or on empty space opens nothing.
void onRowDoubleClick(platform::DataGrid &grid, std::function<void()> action);

// "Möchten Sie diese Zeile wirklich löschen?", No preselected; true for Yes.
bool confirmRowDeletion();
// Deletes the row from the database at once, after testing the right (0: none). A row not written yet is only to be
// dropped from its list. False when the row stays (no right, or the delete failed and the error window said why);
// it then keeps the state it had.
bool deleteAtOnce(pattern::ItemBase &row, qint16 right);

} // namespace members
