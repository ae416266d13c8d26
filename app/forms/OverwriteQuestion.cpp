#include "forms/OverwriteQuestion.h"

#include "forms/GoneRow.h"
#include "pattern/ItemBase.h"
#include "platform/MessageBoxes.h"

namespace forms {

Overwrite askBeforeWritingOver(pattern::ItemBase &item, QWidget *asking)
{
    if (!item.IsChanged())
        return Overwrite::NotAsked;
    if (platform::MsgBox(asking,
                         QStringLiteral("Die Daten wurden mittlerweile von einem anderen Benutzer geändert. Möchten "
                                        "Sie trotzdem speichern?"),
                         platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                         QStringLiteral("Frage")) != platform::vbYes)
        return Overwrite::No;
    // Only the fields changed here are written over the other user's version, which the item holds besides.
    if (item.RebaseOnStoredRow())
        return Overwrite::Yes;
    tellWhenGone(item, asking);
    return Overwrite::No;
}

} // namespace forms
