#pragma once
// The member statistics (active, passive and all memberships per department) of all members or of a saved
// selection and one of its departments, and the dues preview of the same choice, chosen in "Datenauswahl" first;
// the frame's menu entries and the address module's command print through them.

#include "reports/ReportFrame.h"

#include <optional>
#include <QString>

class QWidget;
class clsSELEKTIONENItem;

namespace members::addresses {

// The address keys of a chosen selection, joined by ",". A printout reads an empty list as all members, so a
// selection that finds nobody is refused with a message: nullopt.
std::optional<QString> selectedMembers(clsSELEKTIONENItem &selection);

// Ask for the members in "Datenauswahl" and print the member statistics or the dues preview into the preview;
// nothing after "Schließen".
void printMemberStatistics(const reports::ReportClub &club, QWidget *parent);
void printDuesPreview(const reports::ReportClub &club, QWidget *parent);

} // namespace members::addresses
