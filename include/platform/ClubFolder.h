#pragma once
// A club's folder, held for the whole session. Whoever may write the data folder (a member of the club's group) can
// swap the club's folder for a link to a folder of the user's own at any moment (one rename exchanges the two), or
// put a link at the club's name before the user logs in: a path to the club names whatever lies there now. So the data
// folder is taken as it stands once, when the club opens, the club's folder is opened in it without following a link
// (a link at its name refused, naming it) and held, and every road below it starts from that descriptor: the makers
// and openers of folders (MakeFolders.h), the reader, writer and copier (ReadFiles.h, PrivateFiles.h, CopyFiles.h), the
// database layer, given a path in the club, reach it through the club held here, each level below it opened without
// following a link. The roots of the club (members, accounting, backups, the shell, the converter) share one for the
// session: the club's open database lies in it. A road that must know the club still lies at its name (a backup written
// to a folder below it, a restore) asks stillInPlace.

#include "platform/HeldFolder.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace platform {

class ClubFolder
{
public:
    // The club's folder at `path` (a Windows path too), held: the one held for the session already where there is one,
    // else its data folder (the folder above) taken as it stands and the club's folder opened in it without following
    // a link. nullptr, with `failure` naming it, when a link or anything but a folder lies at the club's name, or it
    // cannot be opened.
    static std::shared_ptr<const ClubFolder> open(const QString &path, QString *failure = nullptr);

    ~ClubFolder();
    ClubFolder(const ClubFolder &) = delete;
    ClubFolder &operator=(const ClubFolder &) = delete;

    // The club's folder as held.
    const HeldFolder &folder() const { return m_club; }
    // Where the club's folder lay when it was opened (clean, absolute), for messages and the roots' paths.
    const QString &path() const { return m_club.path(); }
    // Whether the club's folder still lies at its name in the data folder held, the very folder held and no other, nor
    // a link; false, with `failure` naming it, when it was renamed away or something else put in its place.
    bool stillInPlace(QString *failure = nullptr, HeldFolder::Work work = HeldFolder::Work::Writing) const;

    // The path `path` relative to the club's folder ("." for the folder itself), for a path that lies in it.
    QString relative(const QString &path) const;
    // What lies at the club's name in the data folder held now, a link not followed.
    HeldFolder::Entry entryAtItsName() const;

private:
    friend void holdClubsAgain();
    ClubFolder(HeldFolder data, HeldFolder club, QString name);
    // The data folder and the club's folder opened again, as open opens them.
    void holdAgain();

    HeldFolder m_data;
    HeldFolder m_club;
    QString m_name;
};

// The club's folder held for the session that the path `path` (a Windows path too) lies in or is, and `path` relative
// to it in `relative` ("." for the folder itself); nullptr where it lies in none.
std::shared_ptr<const ClubFolder> heldClubOf(const QString &path, QString *relative = nullptr);

// Where the file at `path` lies in a club's folder held for the session (ClubPlace::Held): the folder it lies in held
// in `folder` from the club's as held, each level opened without following a link, and its name in `name`. Refused,
// with `failure` naming the level at fault, where a level is a link, no folder or missing; Outside where the path lies
// in no club held.
enum class ClubPlace { Outside, Held, Refused };
ClubPlace fileInHeldClub(const QString &path, HeldFolder &folder, QString &name, QString *failure = nullptr);

// The path a library that opens files by their paths only (SQLite, Qt's storage information) is given for `path`: in a
// club's folder held for the session, the path through the descriptor of the folder it lies in (held in `folder`,
// which must stay held for as long as the library works there; HeldFolder::throughDescriptor), each level below the
// club opened without following a link; elsewhere `path` itself. Empty, with `failure` naming the level at fault,
// where a level in the club is a link, no folder or missing.
QString throughHeldClub(const QString &path, HeldFolder &folder, QString *failure = nullptr);

// How entryAt looks at a path outside every club held: as the system shows it, a link followed to what it points to,
// or a link at the path's own name seen as a link.
enum class LinkOutside { Followed, Seen };

// What lies at the path `path`: in a club's folder held for the session the entry itself, a link not followed, looked
// at through the club as held (a link on the way holds Link, a level that is missing or no folder Nothing; the club's
// own folder is what lies at its name in the data folder); elsewhere as the system shows it, as `outside` says.
HeldFolder::Entry entryAt(const QString &path, LinkOutside outside = LinkOutside::Followed);

// The names of the regular files and the links in the folder at `folder` whose names end in `suffix` (in any case), in
// the order of their names without regard to case: a link is offered by its name, for the road that takes it to
// refuse it naming it; a folder, a pipe or a device is not.
QStringList filesAt(const QString &folder, const QString &suffix);

// What tells the file or folder at `path` apart from every other one (its device and number, as text), looked at as
// entryAt looks, a link outside the clubs followed: two paths to one file give the same. Empty where nothing lies
// there.
QString identityAt(const QString &path);

// The bytes free for the user on the drive of the folder at `path`, asked through the club as held where it lies in a
// club's folder held for the session; -1 where the folder cannot be asked.
qint64 freeBytesAt(const QString &path);

// The size in bytes of the file at `path`, looked at as entryAt looks; -1 where no file lies there.
qint64 sizeAt(const QString &path);

// The names of the entries of the folder at `folder` ("." and ".." left out), looked at as entryAt looks; empty where
// it cannot be read.
QStringList namesAt(const QString &folder);

// Every club's folder held for the session opened again at its name, as ClubFolder::open opens it, where a folder lies
// there: for a second program of a test, whose own folders were removed and the test's put at their names, which it
// works in from then on (tests/support/SecondProgram.h). The program itself never takes another folder for its club.
void holdClubsAgain();

// The message refusing a club's folder that is a link, naming it.
QString clubLinkRefusal(const QString &path);

} // namespace platform
