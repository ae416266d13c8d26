/*
 * Holds the three functions that open the account, booking and invoice screens for an address.
 * Each setter moves its function into a registry slot chosen by a struct member, and the matching
 * getter reads the same slot.
 */
#include "members/AccountHooks.h"

#include "platform/HookRegistry.h"

namespace members {

namespace {

struct MemberAccountHooks
{
    // The slots share one type, so the compiler does not notice a setter and getter that name
    // different members.
    AddressAction sheet;
    AddressAction booking;
    AddressAction invoices;
};
using AccountHookRegistry = platform::HookRegistry<MemberAccountHooks>;

} // namespace

void setAccountSheetOpener(AddressAction opener)
{
    AccountHookRegistry::install(&MemberAccountHooks::sheet, std::move(opener));
}

const AddressAction &accountSheetOpener()
{
    return AccountHookRegistry::installed(&MemberAccountHooks::sheet);
}

void setManualBookingOpener(AddressAction opener)
{
    AccountHookRegistry::install(&MemberAccountHooks::booking, std::move(opener));
}

const AddressAction &manualBookingOpener()
{
    return AccountHookRegistry::installed(&MemberAccountHooks::booking);
}

void setInvoicesOpener(AddressAction opener)
{
    AccountHookRegistry::install(&MemberAccountHooks::invoices, std::move(opener));
}

const AddressAction &invoicesOpener()
{
    return AccountHookRegistry::installed(&MemberAccountHooks::invoices);
}

} // namespace members
