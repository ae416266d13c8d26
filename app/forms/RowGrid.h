#pragma once
// What the lists over a collection share: their grid (hidden "ColIndex" and "ID" columns that tie a row to its item
// whatever the sort), the current row's item, and the double click on a data row.

#include <functional>

class QWidget;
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
// Runs the action on a double click on a data row; one on a column header or on empty space opens nothing.
void onRowDoubleClick(platform::DataGrid &grid, std::function<void()> action);

} // namespace forms
