#pragma once
// The grid of a batch's bookings below the entry form: the columns of its design, one row per booking from the
// collection itself (the new line last, showing nothing but its position), and the text of the totals strip.

#include <QString>
#include <QtGlobal>

#include <map>
#include <memory>
#include <utility>

class clsFIBUBUCHUNGEN;
class clsFIBUBUCHUNGSJAHRItem;

namespace platform {
class DataGrid;
class RowSource;
} // namespace platform

namespace accounting::entry {

// The names of the year's cost centres (TYP 1) and cost units (TYP 2) by type and number.
using CostNames = std::map<std::pair<qint32, qint32>, QString>;
CostNames costNamesOf(clsFIBUBUCHUNGSJAHRItem &year);

// The columns, the row colours and the style "NewLine" of the unsaved last line.
void setUpBookingGrid(platform::DataGrid &grid);
// Rows from the collection: dates, numbers and texts as stored, the gross amount in the column of the account's
// side, the cost object of the contra side before the account side's as "[NR] NAME", the tax key's number.
bool showBookings(platform::DataGrid &grid, std::shared_ptr<clsFIBUBUCHUNGEN> bookings, CostNames names);
// "Stapel enthält: n Buchungen" for the lines of the collection, the new line not counted.
QString bookingCountText(qint32 lines);

} // namespace accounting::entry
