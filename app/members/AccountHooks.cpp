#include "members/AccountHooks.h"

namespace members {

namespace {

AddressAction &accountHooksSheet()
{
    static AddressAction opener;
    return opener;
}

AddressAction &accountHooksBooking()
{
    static AddressAction opener;
    return opener;
}

AddressAction &accountHooksInvoices()
{
    static AddressAction opener;
    return opener;
}

} // namespace

void setAccountSheetOpener(AddressAction opener)
{
    accountHooksSheet() = std::move(opener);
}

const AddressAction &accountSheetOpener()
{
    return accountHooksSheet();
}

void setManualBookingOpener(AddressAction opener)
{
    accountHooksBooking() = std::move(opener);
}

const AddressAction &manualBookingOpener()
{
    return accountHooksBooking();
}

void setInvoicesOpener(AddressAction opener)
{
    accountHooksInvoices() = std::move(opener);
}

const AddressAction &invoicesOpener()
{
    return accountHooksInvoices();
}

} // namespace members
