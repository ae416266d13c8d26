/*
 * Asks one replaceable function, held in a hook registry, whether other books keep a member;
 * setOtherBooks installs it and keptByOtherBooks calls it.
 */
#include "tavoro/members/MemberInOtherBooks.h"

#include "platform/HookRegistry.h"

#include <utility>

namespace members {

namespace {

struct OtherBooksHooks
{
    OtherBooks books;
};
using OtherBooksHookRegistry = platform::HookRegistry<OtherBooksHooks>;

} // namespace

OtherBooks setOtherBooks(OtherBooks books)
{
    return OtherBooksHookRegistry::install(&OtherBooksHooks::books, std::move(books));
}

std::optional<QString> keptByOtherBooks(const NamedMember &member, const QString &objekt, const QString &routine)
{
    const OtherBooks &books = OtherBooksHookRegistry::installed(&OtherBooksHooks::books);
    // With no function installed the answer is a present but empty text, which callers can tell
    // from nullopt.
    return books ? books(member, objekt, routine) : std::optional<QString>(QString());
}

} // namespace members
