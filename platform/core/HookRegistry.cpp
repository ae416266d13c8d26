#include "platform/HookRegistry.h"

#include <mutex>

namespace platform {

namespace {

// Every registry made so far, in the order they were made; a registry lives until the program ends.
struct Registries
{
    std::mutex lock;
    std::vector<hooks::Enrolled *> made;
};

Registries &registries()
{
    static Registries all;
    return all;
}

} // namespace

void hooks::enrol(Enrolled &registry)
{
    Registries &all = registries();
    const std::lock_guard<std::mutex> held(all.lock);
    all.made.push_back(&registry);
}

HookScope::HookScope()
{
    Registries &all = registries();
    const std::lock_guard<std::mutex> held(all.lock);
    m_putBack.reserve(all.made.size());
    for (hooks::Enrolled *registry : all.made)
        m_putBack.push_back(registry->kept());
}

HookScope::~HookScope()
{
    Registries &all = registries();
    std::vector<hooks::Enrolled *> made;
    {
        const std::lock_guard<std::mutex> held(all.lock);
        made = all.made;
    }
    // Outside the lock: what a registry puts back may end entries whose end makes another registry.
    for (size_t i = 0; i < made.size(); ++i) {
        if (i < m_putBack.size())
            m_putBack[i]();
        else
            made[i]->reset();
    }
}

} // namespace platform
