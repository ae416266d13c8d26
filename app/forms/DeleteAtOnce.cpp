#include "forms/DeleteAtOnce.h"

#include "pattern/DataContext.h"
#include "pattern/ItemBase.h"
#include "platform/MessageBoxes.h"
#include "shell/ErrorSink.h"

namespace forms {

bool deleteAtOnce(pattern::ItemBase &entry)
{
    const shell::ErrorOperation operation;
    const pattern::ErrorScope deletion(entry.context());
    const qint16 before = entry.Status();
    entry.setStatus(pattern::StatusDeleted);
    entry.Apply();
    if (!deletion.failed())
        return true;
    entry.setStatus(before);
    return false;
}

bool confirmAndDelete(pattern::ItemBase &entry, bool standard, const QString &standardMessage, const QString &question)
{
    if (standard) {
        platform::MsgBox(standardMessage, platform::vbInformation, QStringLiteral("Hinweis"));
        return false;
    }
    if (platform::MsgBox(question, platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                         QStringLiteral("Frage")) != platform::vbYes)
        return false;
    return deleteAtOnce(entry);
}

} // namespace forms
