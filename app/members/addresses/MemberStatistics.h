#pragma once
// The member statistics (active, passive and all memberships per department) of all members or of a saved
// selection and one of its departments, chosen in "Datenauswahl" first; the frame's menu entry and the address
// module's command print through it.

#include "reports/ReportFrame.h"

#include <optional>
#include <QString>

class QWidget;
class clsSELEKTIONENItem;

namespace members::addresses {

// The address keys of a chosen selection, joined by ",". A printout reads an empty list as all members, so a
// selection that finds nobody is refused with a message: nullopt.
std::optional<QString> selectedMembers(clsSELEKTIONENItem &selection);

// Asks for the members in "Datenauswahl" and prints the statistics into the preview; nothing after "Schließen".
void printMemberStatistics(const reports::ReportClub &club, QWidget *parent);

} // namespace members::addresses
