#include "shell/SaveQuestion.h"

#include "platform/MessageBoxes.h"

namespace shell {

int askToSaveChanges()
{
    return askToSaveChanges(
        QStringLiteral("Aktuelle Änderungen wurden noch nicht gespeichert. Möchten Sie jetzt Ihre Daten speichern?"));
}

int askToSaveChanges(const QString &question)
{
    return platform::MsgBox(question, platform::vbYesNoCancel | platform::vbQuestion, QStringLiteral("Frage"));
}

} // namespace shell
