#include "members/MemberRights.h"

#include "tavoro/core/basAllgemein.h"

namespace members {

bool mayChange(MemberRecht right)
{
    return forms::RechtPruefen(basAllgemein::currentApplication(), right);
}

} // namespace members
