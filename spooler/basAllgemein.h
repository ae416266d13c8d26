#pragma once
// The spooler's module procedures: the error recorder and the yield to the message loop.

#include "spooler/SpoolerTypes.h"

#include <QString>

namespace spooler {

struct SpoolerContext;

// Records an error of the spooler into its collection; nothing happens for an empty description or while no
// collection is set.
void ErrorHandling(const SpoolerContext *context, qint32 number, const QString &description, const QString &objekt,
                   const QString &routine);
// An error that a lookup raised, recorded under the name of the routine that met it.
void ErrorHandling(const SpoolerContext *context, const SpoolerError &error, const QString &objekt,
                   const QString &routine);
// Hands a lookup's error to its caller when the caller asked for it, else records it.
void raise(const SpoolerContext *context, SpoolerError *to, int number, const QString &objekt, const QString &routine);

// Lets the window message loop run (at most once in 15 ms) while a report is built or drawn. User input waits until
// the spooler is done: a command from it (another print job, another page of the preview) must not start in the
// middle of one.
void DoEvents();

// The library's product name, the source of its errors.
QString produktName();

} // namespace spooler
