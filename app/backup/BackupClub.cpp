/*
 * Gathers what the member backup screens need from the frame's open club, and brings the frame
 * back to its start page once a restore has replaced the data.
 */
#include "BackupClub.h"

#include "accounts/cashbook/CashAccounting.h"
#include "platform/AfterDialogs.h"
#include "platform/MessageBoxes.h"
#include "shell/clsDatenbank.h"
#include "shell/clsMDI.h"
#include "shell/clsMDIChilds.h"
#include "shell/fMDI.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsPROGRAMME.h"

namespace backupscreens {

MemberBackupClub currentMemberBackupClub()
{
    clsDatenbank *club = accounts::cashbook::currentClub();
    if (!club)
        return {};
    // The values follow the field order of MemberBackupClub; a field moved there must move here
    // too.
    return {club->Application(), club->ApplicationDASI(), club->PfadDASI_MV, club->Username};
}

void resetFrameAfterRestore(const QString &notice)
{
    // Holds its own copy of the text, because it may run after this function has returned and the
    // caller's string is gone.
    const auto tell = [notice] {
        if (!notice.isEmpty())
            platform::MsgBox(notice, platform::vbInformation, QStringLiteral("Hinweis"));
    };
    fMDI *frame = shell::CurrentFrame();
    if (!frame) {
        tell();
        return;
    }
    platform::afterDialogs(frame, [frame, tell] {
        clsMDIChilds *windows = frame->MDIChilds();
        if (windows) {
            for (qint32 index = 1; index <= windows->CountAll(); ++index)
                windows->Remove(index);
            // Without an open application or its programmes no start page is opened, but the frame
            // still reloads and the notice still appears.
            clsApplication *members = basAllgemein::currentApplication();
            if (members && members->Programme())
                windows->Add(members->Programme()->Item(QStringLiteral("CONTODAY")), QString(), true);
        }
        frame->Reload();
        tell();
    });
}

} // namespace backupscreens
