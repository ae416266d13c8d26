/*
 * Tells whether the logged-in user holds a right and reports a refusal through the item's context;
 * without an application the right is refused.
 */
#include "tavoro/core/RightCheck.h"

#include "pattern/ItemBase.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"

namespace tavoro {

bool holdsRight(const pattern::ItemBase &item, qint16 right, const QString &fallback, const QString &routine)
{
    clsApplication *application = basAllgemein::currentApplication();
    if (application && application->HasRight(right, application->LOGIN()))
        return true;
    // Without an application, or when it has no text for this right, the caller's fallback is
    // reported.
    QString message = application ? application->GetRightError(right) : QString();
    if (message.isEmpty())
        message = fallback;
    item.context().ErrorHandling(13, message, item.layout().itemClass, routine);
    return false;
}

} // namespace tavoro
