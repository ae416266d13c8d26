#pragma once
// The right a money-moving run needs (debit positions, collections, bank files), tested in the library so that no
// caller can skip it.

#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"

namespace tavoro {

// Empty when the current user holds the right; else the message to report (the right's own, else the general one).
inline QString runRightRefusal(qint16 right)
{
    clsApplication *application = basAllgemein::currentApplication();
    if (application && application->HasRight(right, application->LOGIN()))
        return QString();
    const QString message = application ? application->GetRightError(right) : QString();
    return message.isEmpty()
               ? QStringLiteral("Sie besitzen kein Recht, eine Sollstellung oder einen Beitragseinzug durchzuführen.")
               : message;
}

} // namespace tavoro
