#pragma once
// The folders and files the program opens clubs from only when no other user of the machine can change them: whoever
// may change the data folder or the club list could name a club of their own, whoever may change a club folder or a
// file in it the club's data (past every login and right), and whoever may rename a folder above either could put a
// folder of their own in its place.

#include <QString>

namespace platform {

// What a folder checked is to the program, for the message.
enum class TrustedFolder { DataFolder, ClubFolder };

// Why the program opens nothing in `folder`; empty when no other user of the machine can change it. Another user
// may change a folder that every user may write (with or without the sticky bit), one that belongs to another user
// than the one running the program or root (unless the folder is its group's to write, and both belong to the group:
// README, "Several users on one data folder"), one whose group may write it while the user running the program does
// not belong to that group, and one whose access list (ACL) lets another user, or another group than its own, write
// it or the entries made in it. Refused are: the folder itself when another user may change it
// (others could add or swap the files the program looks for); a folder above it, up to the root, that another user
// may change, unless it has the sticky bit (others could rename the folder below it away and put their own there);
// and one with the sticky bit where the folder below it on the way belongs to another user than the one running the
// program or root (it may have been made by anyone). Both the path as given and the one its symbolic links lead to
// are walked. The message names the folder at fault and says how to set it up.
QString untrustedFolderRefusal(const QString &folder, TrustedFolder kind);

// Why the program does not read the club list `file` (a link followed); empty when it is missing or no other user of
// the machine can change it, as a folder is judged above.
QString untrustedClubListRefusal(const QString &file);

// Why the program opens nothing of the club in the club folder `folder`; empty when no other user of the machine can
// change the club's files. The folder is judged as untrustedFolderRefusal judges a club folder; then everything in
// it, at any depth, as the club list is judged: the databases (the member database, the accounting's, the fiscal
// years' files), the subfolders (FIBU, TEXTE, DASI, EXPORT, DTA) and what lies in them. A link is judged by what it
// leads to and never walked into; one that leads to neither a file nor a folder (a device, a pipe) is refused as such.
// The message names the first file or folder at fault and says how to set it right. The program judges a club so when
// it opens it, and kalvera_convert before it converts into it.
QString untrustedClubRefusal(const QString &folder);

} // namespace platform
