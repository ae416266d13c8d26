#pragma once
// The entries that one part of the program registers for another that does not link it (a screen's opener, the
// handler of a modal question): each place declares its entries as the members of a struct of functions and keeps
// them in a HookRegistry of that struct, made on first use so that an entry registered before main stays. An entry
// is installed (handing back the one before, for a caller that puts it back), read, or called with a fallback while
// none is installed.

#include <utility>

namespace platform {

template <class Hooks> class HookRegistry
{
public:
    // Installs `hook` in `entry`; the entry installed before.
    template <class Hook> static Hook install(Hook Hooks::*entry, Hook hook)
    {
        return std::exchange(hooks().*entry, std::move(hook));
    }

    // The entry as installed; empty while none is.
    template <class Hook> static const Hook &installed(Hook Hooks::*entry) { return hooks().*entry; }

    // What the installed entry answers to `arguments`, or `fallback` while none is installed.
    template <class Hook, class Result, class... Arguments>
    static Result callOr(Hook Hooks::*entry, Result fallback, Arguments &&...arguments)
    {
        const Hook &hook = hooks().*entry;
        if (hook)
            return hook(std::forward<Arguments>(arguments)...);
        return fallback;
    }

private:
    static Hooks &hooks()
    {
        static Hooks installed;
        return installed;
    }
};

} // namespace platform
