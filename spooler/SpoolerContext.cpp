#include "SpoolerContext.h"

#include "platform/clsErrors.h"
#include "platform/HookRegistry.h"

#include <vector>

namespace spooler {

namespace {
// The spoolers of the process in the order their collections were set; the last living one serves spoolers that
// have none of their own (the error report's spooler, documents kept past their spooler's end). A spooler takes
// itself out as it ends.
struct SpoolerContextHooks
{
    std::vector<std::weak_ptr<SpoolerContext>> contexts;
};
using SpoolerContextRegistry = platform::HookRegistry<SpoolerContextHooks, platform::TakenBack::ByObject>;

const std::vector<std::weak_ptr<SpoolerContext>> &registered()
{
    return SpoolerContextRegistry::installed(&SpoolerContextHooks::contexts);
}

// The spoolers registered, without `context` and those gone.
std::vector<std::weak_ptr<SpoolerContext>> without(const SpoolerContext *context)
{
    std::vector<std::weak_ptr<SpoolerContext>> contexts = registered();
    std::erase_if(contexts, [context](const std::weak_ptr<SpoolerContext> &entry) {
        auto alive = entry.lock();
        return !alive || alive.get() == context;
    });
    return contexts;
}
} // namespace

std::shared_ptr<SpoolerContext> makeContext(std::shared_ptr<PrinterProvider> printer)
{
    auto context = std::make_shared<SpoolerContext>();
    context->printer = std::move(printer);
    return context;
}

void SpoolerContext::setErrors(clsErrors *value)
{
    errors = value;
    std::vector<std::weak_ptr<SpoolerContext>> contexts = without(this);
    if (value)
        contexts.push_back(weak_from_this());
    SpoolerContextRegistry::install(&SpoolerContextHooks::contexts, std::move(contexts));
}

clsErrors *SpoolerContext::recorder() const
{
    if (errors)
        return errors;
    const auto &contexts = registered();
    for (auto it = contexts.rbegin(); it != contexts.rend(); ++it) {
        if (auto alive = it->lock(); alive && alive->errors)
            return alive->errors;
    }
    return nullptr;
}

void SpoolerContext::release()
{
    errors = nullptr;
    SpoolerContextRegistry::install(&SpoolerContextHooks::contexts, without(this));
}

} // namespace spooler
