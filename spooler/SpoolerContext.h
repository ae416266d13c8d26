#pragma once
// What every object of one spooler shares: the error collection it records into and the printer it lays out for.

#include <memory>
#include <QPointer>

class clsErrors;

namespace spooler {

class PrinterProvider;

struct SpoolerContext : std::enable_shared_from_this<SpoolerContext>
{
    QPointer<clsErrors> errors;
    std::shared_ptr<PrinterProvider> printer;

    // Sets this spooler's collection and makes it the one that spoolers without their own record into.
    void setErrors(clsErrors *value);
    // The collection an error of this spooler goes to: its own, else the one set last by a living spooler.
    clsErrors *recorder() const;
    // A spooler that ends takes its collection back; the others keep theirs.
    void release();
};

std::shared_ptr<SpoolerContext> makeContext(std::shared_ptr<PrinterProvider> printer);

} // namespace spooler
