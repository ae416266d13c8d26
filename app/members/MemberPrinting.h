#pragma once
// What the member screens print through: the open club as the printouts take it, and the print command of a list.

#include "reports/ReportFrame.h"

#include <optional>
#include <QString>

namespace platform {
class DataGrid;
}

namespace members {

// The club whose member root the screens work with, with its spooler; none without an open club.
std::optional<reports::ReportClub> openClubForReports();
// The grid print dialog on the layout stored under `key`, for the list the grid shows.
void printList(const QString &key, platform::DataGrid &grid);
// Makes the error window's "Fehlerbericht drucken" and the event log's "Drucken" print the error report through the
// open club; the program's start installs it.
void installErrorReport();

} // namespace members
