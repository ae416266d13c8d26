/*
 * Ties the rubric screens to the login's rights check in the current application and to the
 * accounting root object.
 */
#include "accounting/rubrics/RubricRights.h"

#include "fibu/root/basAllgemein.h"
#include "forms/RechtePruefung.h"
#include "tavoro/core/basAllgemein.h"

namespace accounting::rubrics {

bool mayReplaceRubrics()
{
    return forms::RechtPruefen(basAllgemein::currentApplication(), RechtStammdatenFibu);
}

clsFIBUApplication *accounting()
{
    return fibu::root();
}

} // namespace accounting::rubrics
