#pragma once
// The donation receipt as the club prints it while its letter templates cannot be merged: one document per receipt,
// with the donor's address, the receipt's number and year and the donations it confirms.

#include "ReportFrame.h"

#include <memory>
#include <vector>

class clsADRESSENItem;
class clsBJOURNALItem;

namespace reports {

// One receipt, a document of its own behind those already in the spooler (the caller clears the spooler before a
// run and opens the preview after it). `title` names the kind of receipt ("Geldspende", "Sammelbestätigung", ...);
// `bookings` are the donations it confirms, all of one donor.
void Spendenbescheinigung(const ReportClub &club, const clsADRESSENItem &donor, const QString &title, qint32 year,
                          qint32 number, const std::vector<std::shared_ptr<clsBJOURNALItem>> &bookings);

} // namespace reports
