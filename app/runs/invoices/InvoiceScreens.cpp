/*
 * Hands showInvoices to the member library as its opener for invoices.
 */
#include "runs/invoices/InvoiceScreens.h"

#include "members/AccountHooks.h"
#include "runs/invoices/fRechnungen.h"

namespace runs::invoices {

void registerScreens()
{
    members::setInvoicesOpener(&showInvoices);
}

} // namespace runs::invoices
