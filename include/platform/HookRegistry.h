#pragma once
// The entries that one part of the program registers for another that does not link it (a screen's opener, the
// handler of a modal question, the command of a menu item): each place declares its entries as the members of a
// struct of functions and keeps them in a HookRegistry of that struct, made on first use so that an entry
// registered before main stays. An entry is installed (handing back the one before, for a caller that puts it back),
// read, or called with a fallback while none is installed. Entries found by a key (a screen per program identifier,
// a command per menu item) are a map of that struct, installed and read by their key the same way.
//
// A HookScope takes back, as it ends, whatever was installed in any registry while it lasted; the tests' start gives
// each test one, so that no entry a test installs outlives it.

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace platform {

// Who takes an installed entry back: the scope it was installed in (an opener, the handler of a question), or the
// object the entry points to, which installs itself and takes itself out as it goes (a club's data context); scopes
// leave entries of the second kind alone, because what they held before may name an object gone meanwhile.
enum class TakenBack { ByScope, ByObject };

namespace hooks {

// A registry as the scopes see it.
class Enrolled
{
public:
    virtual ~Enrolled() = default;
    // Puts back, when called, what the registry holds now.
    virtual std::function<void()> kept() = 0;
    // Back to what the registry held when it was made.
    virtual void reset() = 0;
};

// Each registry enrols once, as it is made.
void enrol(Enrolled &registry);

} // namespace hooks

// A span of the program's work that takes back, as it ends, what was installed while it lasted: each registry holds
// again what it held when the scope began, and one made meanwhile what it held when it was made. Scopes nest.
class HookScope
{
public:
    HookScope();
    ~HookScope();
    HookScope(const HookScope &) = delete;
    HookScope &operator=(const HookScope &) = delete;

private:
    std::vector<std::function<void()>> m_putBack; // one per registry enrolled when the scope began
};

template <class Hooks, TakenBack takenBack = TakenBack::ByScope> class HookRegistry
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

    // Installs `hook` under `key` in the keyed entries `entries`, or with an empty hook takes the key out; the entry
    // installed under the key before.
    template <class Key, class Hook, class Compare>
    static Hook install(std::map<Key, Hook, Compare> Hooks::*entries, const Key &key, Hook hook)
    {
        auto &installed = hooks().*entries;
        Hook previous;
        if (const auto found = installed.find(key); found != installed.end()) {
            previous = std::move(found->second);
            installed.erase(found);
        }
        if (hook)
            installed.emplace(key, std::move(hook));
        return previous;
    }

    // The entry installed under `key`; empty while none is.
    template <class Key, class Hook, class Compare>
    static Hook installed(std::map<Key, Hook, Compare> Hooks::*entries, const Key &key)
    {
        const auto &installed = hooks().*entries;
        const auto found = installed.find(key);
        return found == installed.end() ? Hook() : found->second;
    }

private:
    class Registry final : public hooks::Enrolled
    {
    public:
        Registry()
        {
            if constexpr (takenBack == TakenBack::ByScope)
                hooks::enrol(*this);
        }
        std::function<void()> kept() override
        {
            return [this, held = current] { current = held; };
        }
        void reset() override { current = Hooks(); }

        Hooks current;
    };

    static Hooks &hooks()
    {
        static Registry registry;
        return registry.current;
    }
};

} // namespace platform
