#pragma once
// Small types shared by the data grid, its model and the screens: how a column sorts and shows its cells, sort and
// group keys, the kinds of rows, the areas of a hit test, a selected row, a named row style and the column map of a
// grid that reads its rows from a source.

#include "pattern/Property.h"

#include <functional>
#include <QColor>
#include <QString>
#include <Qt>
#include <vector>

namespace platform {

// How a column compares its cells when the grid sorts or groups by it.
enum class DataGridSortType { Text, Numeric, Date };

// A text cell shows its value as text; a check-box cell shows a Boolean as a check box.
enum class DataGridColumnType { Text, CheckBox };

// The screens test for data rows by 0, as the selected rows report them.
enum class DataGridRowType { DataRow = 0, GroupHeader = 1 };

// What lies under a point of the grid: the screens open a record only on a data cell.
enum class DataGridHitArea { Nothing, ColumnHeader, GroupHeader, DataCell };

// One sort key or one grouping: a column by its key and the direction.
struct DataGridSortKey
{
    QString key;
    Qt::SortOrder order = Qt::AscendingOrder;
    bool operator==(const DataGridSortKey &) const = default;
};

// One selected row: its row number in the grid (1-based, group rows counted), its kind and, for a data row, the
// position of the item it shows (1-based).
struct DataGridSelectedItem
{
    int RowPosition = 0;
    DataGridRowType RowType = DataGridRowType::DataRow;
    int ItemPosition = 0;
};

// A named row style ("Ausgetreten", "ERROR", ...). Invalid colours, an empty family and a point size of 0 keep
// what the grid shows otherwise.
struct DataGridStyle
{
    QColor foreColor;
    QColor backColor;
    bool bold = false;
    bool italic = false;
    QString fontFamily;
    qreal pointSize = 0;
};

// What a column shows of its field's value: the value itself; a number or date only when it is above zero (a member
// number of 0 and the zero date show an empty cell); the value as text without leading and trailing blanks.
enum class DataGridCellRule { AsIs, PositiveOnly, Trimmed };

// One entry of a column map: the grid column (by key) that shows a field of the source (an item property, a
// statement column), and what it shows of the value. An item property is named by its class's `Prop` constant, so
// that a misspelt one does not compile; a field the source makes itself (a computed text, a statement's column) by
// its name.
struct DataGridField
{
    DataGridField(QString column, QString field, DataGridCellRule rule = DataGridCellRule::AsIs)
        : column(std::move(column)), field(std::move(field)), rule(rule)
    {}
    DataGridField(QString column, const pattern::Property &field, DataGridCellRule rule = DataGridCellRule::AsIs)
        : DataGridField(std::move(column), QString::fromLatin1(field.name()), rule)
    {}

    QString column;
    QString field;
    DataGridCellRule rule = DataGridCellRule::AsIs;
};
using DataGridColumnMap = std::vector<DataGridField>;

// Sees every entry of a column map that fills nothing (a column the grid lacks, a field its source lacks) and every
// column added for an item property that its source lacks, with the place in the sources that gave the grid its
// source, so that a run over all screens of the program can check them; an empty function sees nothing.
using DataGridMapObserver = std::function<void(const QString &where, const QString &description)>;
void setDataGridMapObserver(DataGridMapObserver observer);

} // namespace platform
