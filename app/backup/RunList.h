#pragma once
// A grid of import runs: the register's runs by position, the kind "Datenimport", folder, flags, user and date.
// The run program's list and the panels of the idle backup views show runs this way.

#include "pattern/Property.h"

#include <initializer_list>
#include <memory>
#include <utility>

class clsDASIIMEX;

namespace platform {
class DataGrid;
}

namespace backupscreens {

// The columns of a run grid, with the given flag columns (the run's property and a caption) after the folder.
void addRunColumns(platform::DataGrid &grid, std::initializer_list<std::pair<pattern::Property, const char *>> flags);
// The runs of the register (none empties the grid).
void showRuns(platform::DataGrid &grid, const std::shared_ptr<clsDASIIMEX> &runs);

} // namespace backupscreens
