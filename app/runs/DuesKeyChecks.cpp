#include "runs/DuesKeyChecks.h"

#include "platform/MessageBoxes.h"
#include "tavoro/core/clsApplication.h"

namespace runs {

bool duesKeysAllowRun(clsApplication &root, const QString &refusal)
{
    const QString crlf = QStringLiteral("\r\n");
    bool allowed = true;
    const auto check = [&](const QString &found, const QString &text, const QString &after = QString()) {
        if (found.isEmpty())
            return;
        allowed = false;
        platform::MsgBox(refusal + text + crlf + found + after, platform::vbInformation, QStringLiteral("Hinweis"));
    };
    check(root.GetDoppelteBS(),
          QStringLiteral("bei folgenden Mitgliedern Beitragsschlüssel doppelt vergeben wurden: "));
    check(root.GetSpendeAlsBS(),
          QStringLiteral("folgenden Beitragsschlüssel in den Stammdaten als Spende deklariert sind: "),
          crlf + QStringLiteral("Beitragsschlüssel als Spende sind nicht zulässig. Bitte ändern Sie die "
                                "Beitragsschlüssel in den Stammdaten in 'Beitrag als Spende'."));
    check(root.GetUngueltigeBS(),
          QStringLiteral("bei folgenden Mitgliedern ungültige Beitragsschlüssel vergeben wurden: "));
    return allowed;
}

} // namespace runs
