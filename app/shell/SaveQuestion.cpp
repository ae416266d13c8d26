#include "shell/SaveQuestion.h"

#include "platform/MessageBoxes.h"

namespace shell {

int askToSaveChanges()
{
    return platform::MsgBox(
        QStringLiteral("Aktuelle Änderungen wurden noch nicht gespeichert. Möchten Sie jetzt Ihre Daten speichern?"),
        platform::vbYesNoCancel | platform::vbQuestion, QStringLiteral("Frage"));
}

} // namespace shell
