#pragma once
// The invoices of a member as the member screens reach them: the record window's "Rechnungen" and the account
// sheet's "Rechnung ausgleichen" open the invoices list through the member library's hook.

namespace runs::invoices {

// Registers the invoices list with the member screens; the program calls it once at its start.
void registerScreens();

} // namespace runs::invoices
