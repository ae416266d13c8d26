#pragma once
// The printouts of the fixed-asset register: the asset schedule of the current fiscal year (one landscape document,
// the assets grouped by balance-sheet item with a subtotal per item and a grand total) and the record card of an
// asset (one portrait document per asset, a row per fiscal year of the client that holds it).

#include "AccountingReportKit.h"

#include <memory>
#include <vector>

class clsFIBUANLAGENItem;

namespace accreports {

// Clears the spooler and builds the schedule; whether it is complete.
bool Anlagenspiegel(const AccountingClub &club);
// Adds the card of the asset as a document of its own; the spooler is not cleared.
bool Karteiblatt(const AccountingClub &club, clsFIBUANLAGENItem &asset);

// Rows 1 and 2 of both printouts' headers: the title, "gedruckt:" and today, the client's name, "Seite:" and the
// page number; the labels at `labels`, date and page number ending at `right`.
void assetTitleRows(AccountingReport &report, const QString &title, float labels, float right);

// The schedule, then the preview.
bool printAnlagenspiegel(const AccountingClub &club);
// The spooler cleared, one card per asset in the given order, then the preview (also for none).
bool printKarteiblaetter(const AccountingClub &club, const std::vector<std::shared_ptr<clsFIBUANLAGENItem>> &assets);

} // namespace accreports
