/*
 * Saves a dialog's values in a fixed order: remember the item's state, write, validate, ask,
 * apply. Every stop after writing restores that state.
 */
#include "reports/dialogs/SaveEdited.h"

#include "forms/OverwriteQuestion.h"
#include "pattern/clsVALIDATE.h"
#include "pattern/DataContext.h"
#include "pattern/ItemBase.h"
#include "platform/MessageBoxes.h"
#include "tavoro/members/clsHISTORY.h"

namespace reports {

bool saveDialogValues(pattern::ItemBase &item, const std::function<void()> &writeValues, QWidget *asking)
{
    // Opened before anything is written, because a failed Apply is recognised only through this
    // scope.
    pattern::ErrorScope judged(item.context());
    const pattern::ItemBase::SaveState before = item.saveState();
    writeValues();
    // No collection and an empty one both mean valid; otherwise only the first message is shown.
    if (const ValCollectionPtr messages = item.Validate(); messages && !messages->isEmpty()) {
        platform::MsgBox(asking, messages->first().Beschreibung, platform::vbInformation, QStringLiteral("Hinweis"));
        item.restoreState(before);
        return false;
    }
    if (forms::askBeforeWritingOver(item, asking) == forms::Overwrite::No) {
        item.restoreState(before);
        return false;
    }
    clsHISTORY history;
    item.Apply(&history);
    if (judged.failed()) {
        item.restoreState(before);
        return false;
    }
    item.SetOldValues();
    return true;
}

} // namespace reports
