#include "reports/dialogs/SaveEdited.h"

#include "pattern/clsVALIDATE.h"
#include "pattern/DataContext.h"
#include "pattern/ItemBase.h"
#include "platform/MessageBoxes.h"
#include "tavoro/members/clsHISTORY.h"

namespace reports {

bool saveDialogValues(pattern::ItemBase &item, const std::function<void()> &writeValues)
{
    pattern::ErrorScope judged(item.context());
    const pattern::ItemBase::SaveState before = item.saveState();
    writeValues();
    if (const ValCollectionPtr messages = item.Validate(); messages && !messages->isEmpty()) {
        platform::MsgBox(messages->first().Beschreibung, platform::vbInformation, QStringLiteral("Hinweis"));
        item.restoreState(before);
        return false;
    }
    if (item.IsChanged()) {
        if (platform::MsgBox(QStringLiteral("Die Daten wurden mittlerweile von einem anderen Benutzer geändert. "
                                            "Möchten Sie trotzdem speichern?"),
                             platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                             QStringLiteral("Frage")) != platform::vbYes) {
            item.restoreState(before);
            return false;
        }
        // Only the values changed here are written over the other user's version, which the item holds besides.
        item.RebaseOnStoredRow();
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
