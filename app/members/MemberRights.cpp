#include "members/MemberRights.h"

#include "tavoro/core/basAllgemein.h"

namespace members {

bool mayChange(qint16 right)
{
    return forms::RechtPruefen(basAllgemein::currentApplication(), right);
}

} // namespace members
