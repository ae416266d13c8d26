#pragma once
// Who may read what the program writes: the club's databases, backups, exports, logs and letters hold personal
// data, so every file and folder the program makes is its owner's alone, or its owner's and its group's where the
// data folder is set up for several users (the folder grants its group reading, writing and entering: README,
// "Several users on one data folder"). New files follow the process's umask; a copy keeps its source's permissions
// and is given them explicitly.

#include <QFileDevice>
#include <QString>

namespace platform {

// Sets the umask for the files and folders the program makes below `dataFolder` (077, or 007 where the folder is
// shared with its group); early in every program, before anything is written.
void restrictNewFiles(const QString &dataFolder);
// The permissions the program's new files get under the umask set.
QFileDevice::Permissions privateFilePermissions();
// Gives a file the program made by copying the permissions of its new files; false when that failed.
bool makePrivate(const QString &file);

} // namespace platform
