#pragma once
// What the member backup and restore dialogs share: the frame of the folder, the name and reason of the run, the
// buttons "Starten" and "Abbrechen", and the message for a missing name.

#include "forms/Layout.h"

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

} // namespace backupscreens
