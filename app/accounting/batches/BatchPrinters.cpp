/*
 * Keeps the batch screens' print functions in a hook registry: setBatchPrinters installs the whole
 * set, and batchPrinters returns the installed one by reference.
 */
#include "accounting/batches/BatchPrinters.h"

#include "platform/HookRegistry.h"

namespace accounting::batches {

namespace {

struct BatchHooks
{
    BatchPrinters printers;
};
using BatchHookRegistry = platform::HookRegistry<BatchHooks>;

} // namespace

void setBatchPrinters(BatchPrinters printers)
{
    BatchHookRegistry::install(&BatchHooks::printers, std::move(printers));
}

const BatchPrinters &batchPrinters()
{
    return BatchHookRegistry::installed(&BatchHooks::printers);
}

} // namespace accounting::batches
