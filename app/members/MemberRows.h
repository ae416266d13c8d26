#pragma once
// What the member screens' lists share: their grid (hidden "ColIndex" and "ID" columns that tie a row to its item
// whatever the sort), the current row's item, and deleting a row, which is written at once.

#include "forms/RowGrid.h"

#include <functional>
#include <QtGlobal>

class QWidget;
namespace pattern {
class CollectionBase;
class ItemBase;
} // namespace pattern
namespace platform {
class DataGrid;
}

namespace members {

// The grid, its current row and its double click are those of every list over a collection.
using forms::currentPosition;
using forms::dropUnsavedRows;
using forms::newRowGrid;
using forms::onRowDoubleClick;
using forms::readRowsAgain;
using forms::showPosition;

// "Möchten Sie diese Zeile wirklich löschen?", No preselected; true for Yes.
bool confirmRowDeletion();
// Deletes the row from the database at once, after testing the right (0: none). A row not written yet is only to be
// dropped from its list. False when the row stays (no right, or the delete failed and the error window said why);
// it then keeps the state it had.
bool deleteAtOnce(pattern::ItemBase &row, qint16 right);
// Deletes the row at that position at once (deleteAtOnce), takes it out of its list and shows the list again on the
// row that follows; false when the row stays.
bool deleteListRow(pattern::CollectionBase &rows, int position, platform::DataGrid &grid, qint16 right);

} // namespace members
