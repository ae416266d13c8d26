#pragma once
// The printouts of the member side that screens call with the business objects they print. Each one builds its
// document in the club's spooler (reports/ReportFrame.h tells who clears the spooler and who opens the preview) and
// records its errors in the club's error collection; none returns an error to its caller.

#include "ReportFrame.h"

class clsADRESSENItem;

namespace reports {

// The record card of one member, a document of its own behind those already in the spooler. Callers clear the
// spooler before a run of cards and open the preview after the last one.
void Karteiblatt(const ReportClub &club, clsADRESSENItem &member);

} // namespace reports
