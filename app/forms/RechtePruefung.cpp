#include "forms/RechtePruefung.h"

#include "platform/MessageBoxes.h"
#include "tavoro/core/clsApplication.h"

namespace forms {

bool RechtPruefen(clsApplication *application, qint16 right, const QString &message)
{
    if (!application)
        return false;
    // The rights rows are read on every test, so a right withdrawn while a window is open stops at once.
    if (application->HasRight(right, application->LOGIN()))
        return true;
    platform::MsgBox(message.isEmpty() ? application->GetRightError(right) : message, platform::vbInformation,
                     QStringLiteral("Hinweis"));
    return false;
}

} // namespace forms
