#pragma once
// What the member backup screens work with of the open club: the member root (backup, restore, rights), the
// backup root (the two catalogues), the club's member backup folder and the login. The program fills it from the
// frame's club; tests fill it from their own club.

#include <QString>
#include <QtGlobal>

class clsApplication;
class clsDASIApplication;

namespace backupscreens {

// Rights of the member backup: making a backup, putting one back (which replaces the club's data).
constexpr qint16 RechtDatensicherung = 130;
constexpr qint16 RechtDatenruecksicherung = 131;

struct MemberBackupClub
{
    clsApplication *members = nullptr;
    clsDASIApplication *backups = nullptr;
    QString backupFolder; // the club's "DASI\MV"
    QString user;
};

// The frame's open club; empty roots when no club is open.
MemberBackupClub currentMemberBackupClub();

// After a restore: every program window closes, the start page opens, the frame reloads and then `notice` (when
// given) is shown. It waits until control is back in the event loop with no dialog open, so that the window whose
// dialog did the restore is not closed under its own feet. Without a frame only the notice is shown.
void resetFrameAfterRestore(const QString &notice);

} // namespace backupscreens
