#include "SpoolerContext.h"

#include "platform/clsErrors.h"

#include <algorithm>
#include <vector>

namespace spooler {

namespace {
// The spoolers of the process in the order their collections were set; the last living one serves spoolers that
// have none of their own (the error report's spooler, documents kept past their spooler's end).
std::vector<std::weak_ptr<SpoolerContext>> &registry()
{
    static std::vector<std::weak_ptr<SpoolerContext>> contexts;
    return contexts;
}

void forget(const SpoolerContext *context)
{
    auto &contexts = registry();
    contexts.erase(std::remove_if(contexts.begin(), contexts.end(),
                                  [context](const std::weak_ptr<SpoolerContext> &entry) {
                                      auto alive = entry.lock();
                                      return !alive || alive.get() == context;
                                  }),
                   contexts.end());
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
    forget(this);
    if (value)
        registry().push_back(weak_from_this());
}

clsErrors *SpoolerContext::recorder() const
{
    if (errors)
        return errors;
    const auto &contexts = registry();
    for (auto it = contexts.rbegin(); it != contexts.rend(); ++it) {
        if (auto alive = it->lock(); alive && alive->errors)
            return alive->errors;
    }
    return nullptr;
}

void SpoolerContext::release()
{
    errors = nullptr;
    forget(this);
}

} // namespace spooler
