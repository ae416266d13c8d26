#pragma once
// The one maker of the folders the program makes, and the one opener of the folders it works in. Whoever may write a
// folder of the data folder (a member of the club's group) can put a symbolic link where the program makes a folder, or
// is about to: EXPORT/Finanzamt/3001/2026 pointing to a folder of the user's. QDir::mkpath takes such a link for the
// folder, and everything the program then writes "into the data folder" lands wherever the link points, files of the
// user's of the same names replaced. So every folder is made level by level down from a folder taken as it stands (the
// data folder, a club's folder, a place the user picked), each level opened without following a link and made where it
// is missing; a link, or a file, at any level is refused with a message naming it, and nothing is made below it. A
// folder the program only reads, copies from or removes below the data folder is opened the same way (holdFolder),
// nothing made, and worked in as it is held (HeldFolder.h): a link at a level refuses it, naming the level.
// The exceptions make folders that do not lie in a data folder: the build's tools make the program's own folders.
// The check of what the program's objects link (scripts/linked_calls.py) refuses a maker of folders beside this
// one.

#include "platform/HeldFolder.h"

#include <functional>
#include <QString>

namespace platform {

// Makes the folder `path` where it is missing, level by level below `from`, a folder that `path` lies in (or `path`
// itself). `from` is taken as it stands: it is the data folder, a club's folder, or a place the user picked, whose
// links are the user's own; a missing part of it is made as the levels below it are. Every level below `from` is
// opened without following a symbolic link and made where it is missing, with the permissions of the program's new
// folders. False, with `failure` naming the level at fault, when a level is a link (folderLinkRefusal) or no folder,
// or cannot be made, or `path` does not lie in `from`; the levels made before stay. Where `held` is given, the folder
// ends held there (HeldFolder.h): what the caller writes into it, it writes through that.
bool makeFolders(const QString &from, const QString &path, QString *failure = nullptr, HeldFolder *held = nullptr);

// As makeFolders, but the last level must be new, made by this call: a folder that lies there already (a second
// backup in the same minute), a link or a file refuse it.
bool makeNewFolder(const QString &from, const QString &path, QString *failure = nullptr, HeldFolder *held = nullptr);

// As above, below a folder held: `path` relative to it (TEXTE, EXPORT/DATEV), every level opened from it on.
bool makeFolders(const HeldFolder &from, const QString &path, QString *failure = nullptr, HeldFolder *held = nullptr);
bool makeNewFolder(const HeldFolder &from, const QString &path, QString *failure = nullptr, HeldFolder *held = nullptr);

// As makeNewFolder below `from`, but where a folder `name` lies already (one made within the same minute), the folder
// is made as `name` followed by "_2", "_3", … up to foldersOfOneName; the name of the folder made, "" (with the refusal
// of the last name tried in `failure`) when none was. A link or a file at a name refuses it, as makeNewFolder does.
QString makeNumberedFolder(const HeldFolder &from, const QString &name, QString *failure = nullptr,
                           HeldFolder *held = nullptr);
// The most folders makeNumberedFolder makes under one name.
constexpr int foldersOfOneName = 100;

// The folder `path`, which must be there, held in `held` as makeFolders holds it, nothing made: every level below
// `from` opened without following a link. `from` is taken as it stands, and must be there too. False, with `failure`
// naming the level at fault, when a level is missing, a link (folderLinkRefusal) or no folder, or `path` does not lie
// in `from`.
bool holdFolder(const QString &from, const QString &path, QString *failure, HeldFolder *held);
// As above, below a folder held: `path` relative to it.
bool holdFolder(const HeldFolder &from, const QString &path, QString *failure, HeldFolder *held);
// A folder of a club's (its accounting's, a client's, a backup's) held as makeClubFolder would make it: from the
// club's folder `club` (a Windows path too) where the folder lies in it, else from the folder itself.
bool holdClubFolder(const QString &club, const QString &folder, QString *failure, HeldFolder *held);

// The file at `path` in a folder of a club's removed, or a link or a pipe there itself, never what a link points to:
// its folder held as holdClubFolder holds it, and the entry removed through it. Nothing there counts as removed, a
// missing folder too. False, with `failure` naming the level or the file at fault, when a level of its folder is a
// link or the entry could not be removed.
bool removeClubFile(const QString &club, const QString &path, QString *failure = nullptr);

// Called with the path of every folder the makers above made or opened, once it is held and before the caller works
// in it: a test puts a link in its place there. Hands back the one installed before.
std::function<void(const QString &)> setAfterFolderMade(std::function<void(const QString &)> hook);

// The folder to make a folder in a place the user picked from: the club's folder `club` where the place lies in it, so
// that no level of the club's folder is taken as it stands (DASI/FIBU the folder list proposes may have become a link
// since), else the place itself, which the user named.
// Both may be Windows paths.
QString placeToMakeFrom(const QString &picked, const QString &club);

// Makes a folder of a club's (its accounting's, a client's, its exports') where it is missing: makeFolders from the
// club's folder `club` (a Windows path too) where the folder lies in it, else from the folder itself; held in `held`
// where given.
bool makeClubFolder(const QString &club, const QString &folder, QString *failure = nullptr, HeldFolder *held = nullptr);

// The message refusing a level of a folder to be made, held or removed that is a symbolic link, naming it.
QString folderLinkRefusal(const QString &path);

} // namespace platform
