/*
 * Checks one right, the same for each caller, against the current application at every call.
 */
#include "runs/debitpositions/RunRight.h"

#include "forms/RechtePruefung.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/RightCheck.h"

namespace runs {

bool mayRunDues()
{
    return forms::RechtPruefen(basAllgemein::currentApplication(), tavoro::RechtBeitragseinzug);
}

} // namespace runs
