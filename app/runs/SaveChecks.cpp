#include "runs/SaveChecks.h"

#include "pattern/clsVALIDATE.h"
#include "pattern/ItemBase.h"
#include "platform/MessageBoxes.h"

namespace runs {

bool passesSaveChecks(pattern::ItemBase &item, clsVALIDATE *refused)
{
    if (const ValCollectionPtr messages = item.Validate(); messages && !messages->isEmpty()) {
        platform::MsgBox(messages->front().Beschreibung, platform::vbInformation, QStringLiteral("Hinweis"));
        if (refused)
            *refused = messages->front();
        return false;
    }
    return !item.IsChanged() ||
           platform::MsgBox(QString::fromUtf8("Die Daten wurden mittlerweile von einem anderen Benutzer geändert. "
                                              "Möchten Sie trotzdem speichern?"),
                            platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                            QStringLiteral("Frage")) == platform::vbYes;
}

} // namespace runs
