#include "accounting/batches/BatchPrinters.h"

namespace accounting::batches {

namespace {

BatchPrinters &registeredPrinters()
{
    static BatchPrinters instance;
    return instance;
}

} // namespace

void setBatchPrinters(BatchPrinters printers)
{
    registeredPrinters() = std::move(printers);
}

const BatchPrinters &batchPrinters()
{
    return registeredPrinters();
}

} // namespace accounting::batches
