#include "admin/EditDialogQuestions.h"

#include "pattern/ItemBase.h"
#include "platform/MessageBoxes.h"

namespace admin {

bool validationPassed(const ValCollectionPtr &messages, const std::function<void(const QString &key)> &goToField)
{
    if (!messages || messages->isEmpty())
        return true;
    const clsVALIDATE &first = messages->first();
    platform::MsgBox(first.Beschreibung, platform::vbInformation, QStringLiteral("Hinweis"));
    if (first.ART == vartMussfeld || first.ART == vartWertNichtEindeutig)
        goToField(first.KEY);
    return false;
}

bool mayOverwriteOtherUsersChange(pattern::ItemBase &item)
{
    if (!item.IsChanged())
        return true;
    if (platform::MsgBox(QStringLiteral("Die Daten wurden mittlerweile von einem anderen Benutzer geändert. Möchten "
                                        "Sie trotzdem speichern?"),
                         platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                         QStringLiteral("Frage")) != platform::vbYes)
        return false;
    // Only the fields changed here are written over the other user's version.
    item.AdoptStoredVersion();
    return true;
}

int askToSaveChanges()
{
    return platform::MsgBox(
        QStringLiteral("Aktuelle Änderungen wurden noch nicht gespeichert. Möchten Sie jetzt Ihre Daten speichern?"),
        platform::vbYesNoCancel | platform::vbQuestion, QStringLiteral("Frage"));
}

} // namespace admin
