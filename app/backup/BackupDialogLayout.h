#pragma once
// What the member backup and restore dialogs share: the frame of the folder, the name and reason of the run, the
// buttons "Starten" and "Abbrechen", and the message for a missing name; what the member and accounting backup
// dialogs share: the club's backup folder they open on, and the message when no folder is open.

#include "forms/Layout.h"

#include <QString>

class basisMultiline;
class basisTextbox;
class QDialog;
class QPushButton;

namespace backupscreens {

struct BackupDialogFields
{
    basisTextbox *name;
    basisMultiline *reason;
    QPushButton *start;
    QPushButton *cancel;
};

// Lays the dialog out: the folder frame with its caption and controls, then the details and the buttons.
BackupDialogFields layOutBackupDialog(QDialog &dialog, const char *folderCaption,
                                      std::initializer_list<forms::LayoutItem> folderItems);

// The required-name message of both dialogs; false when the name is empty.
bool nameGiven(basisTextbox &name);

// Makes the club's backup folder `folder` where it is missing, below the club's folder `club` and never through a
// link, for a backup dialog to open on; why it could not be made, "" when it is there.
QString makeBackupFolder(const QString &club, const QString &folder);
// Asks for a folder to back up into when none is open, saying why the club's own could not be made (`notMade`).
void askForFolder(const QString &notMade);

} // namespace backupscreens
