/*
 * Asks about rights for the application that is current at the moment of the call; nothing is kept
 * between calls.
 */
#include "members/MemberRights.h"

#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"

namespace members {

bool mayChange(qint16 right)
{
    return forms::RechtPruefen(basAllgemein::currentApplication(), right);
}

bool hasRight(qint16 right)
{
    clsApplication *application = basAllgemein::currentApplication();
    // Without an open application the answer is no.
    return application && application->HasRight(right, application->LOGIN());
}

} // namespace members
