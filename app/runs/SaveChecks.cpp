/*
 * Runs the item's validation first and reaches the overwrite question only when that has nothing
 * to report.
 */
#include "runs/SaveChecks.h"

#include "forms/OverwriteQuestion.h"
#include "pattern/clsVALIDATE.h"
#include "pattern/ItemBase.h"
#include "platform/MessageBoxes.h"

namespace runs {

bool passesSaveChecks(pattern::ItemBase &item, QWidget *asking, clsVALIDATE *refused)
{
    // A null result passes just like an empty collection; of several messages the first alone is
    // shown.
    if (const ValCollectionPtr messages = item.Validate(); messages && !messages->isEmpty()) {
        platform::MsgBox(asking, messages->front().Beschreibung, platform::vbInformation, QStringLiteral("Hinweis"));
        if (refused)
            *refused = messages->front();
        return false;
    }
    return forms::askBeforeWritingOver(item, asking) != forms::Overwrite::No;
}

} // namespace runs
