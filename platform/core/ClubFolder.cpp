/*
 * Holds club folders open by descriptor, so that what lies in them is reached from the folder that
 * was opened, whatever is put at its path later. ClubFolder::open makes or reuses an object for a
 * cleaned path and notes it in a list behind one mutex. The path functions ask heldClubOf whether
 * a path lies in such a club; if so they work from its descriptor without following links,
 * otherwise they use ordinary path calls. A club must therefore be open, and kept by someone,
 * before its paths are treated this way. stillInPlace tells whether the name still leads to the
 * folder held.
 */
#include "platform/ClubFolder.h"

#include "platform/MakeFolders.h"
#include "platform/WinPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <utility>
#include <vector>

// Defined by the check at the system's door where the tests load it; without it they stay unresolved (null).
extern "C" {
__attribute__((weak)) void kalvera_door_watch(const char *folder);
__attribute__((weak)) void kalvera_door_unwatch(const char *folder);
}

namespace platform {

namespace {

// Guards the list in heldClubs(). It is not recursive: code running under it must not call open(),
// heldClubOf() or holdClubsAgain(). ~ClubFolder takes no lock, so a last reference may be dropped
// under it.
std::mutex &registryLock()
{
    static std::mutex lock;
    return lock;
}

// The clubs' folders held for the session, by whoever holds them.
std::vector<std::weak_ptr<const ClubFolder>> &heldClubs()
{
    // Weak, so that the list itself keeps no folder open; open() sweeps out the entries whose club
    // is gone.
    static std::vector<std::weak_ptr<const ClubFolder>> clubs;
    return clubs;
}

// The form in which paths are compared here. It works on the text alone: "/d/x/../Club/" becomes
// "/d/Club", while a link on the way is not resolved.
QString absoluteClean(const QString &path)
{
    return QDir::cleanPath(QFileInfo(fromWindowsPath(path)).absoluteFilePath());
}

// The slash keeps neighbours apart: "/d/Club/a.db" lies in "/d/Club", "/d/Club2/a.db" does not. A
// folder that already ends with one, such as the root, gets no second.
bool isInFolder(const QString &path, const QString &folder)
{
    return path == folder || path.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

// Where the tests run with the check at the system's door loaded (tests/door), it is told which folders the program
// holds (kalvera_door_watch, above): a path into one of them, not through its descriptor, fails the test that made the
// call.
void tellTheDoor(void (*tell)(const char *), const QString &folder)
{
    if (tell)
        tell(QFile::encodeName(folder).constData());
}

QString clubNotOpened(const QString &path, const QString &reason)
{
    return QStringLiteral("Der Ordner des Vereins %1 kann nicht geöffnet werden: %2")
        .arg(QDir::toNativeSeparators(path), reason);
}

} // namespace

ClubFolder::ClubFolder(HeldFolder data, HeldFolder club, QString name)
    : m_data(std::move(data)), m_club(std::move(club)), m_name(std::move(name))
{
    // Asks the member, since the parameter `club` has been moved from by now.
    tellTheDoor(kalvera_door_watch, m_club.path());
}

ClubFolder::~ClubFolder()
{
    tellTheDoor(kalvera_door_unwatch, m_club.path());
}

// The lock is kept from the search to the push_back, so two threads opening the same path get the
// same object. A club already held is returned without another look at the disk.
std::shared_ptr<const ClubFolder> ClubFolder::open(const QString &path, QString *failure)
{
    const QString clean = absoluteClean(path);
    const std::lock_guard<std::mutex> locked(registryLock());
    auto &clubs = heldClubs();
    std::erase_if(clubs, [](const std::weak_ptr<const ClubFolder> &club) { return club.expired(); });
    for (const auto &held : clubs)
        if (const auto club = held.lock(); club && club->path() == clean)
            return club;
    const QFileInfo named(clean);
    // The data folder as it stands: its links are the user's own, or the administrator's who set it up.
    HeldFolder data(::open(QFile::encodeName(named.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC),
                    named.path());
    if (!data.isHeld()) {
        if (failure)
            *failure = clubNotOpened(clean, QString::fromLocal8Bit(std::strerror(errno)));
        return nullptr;
    }
    const QByteArray name = QFile::encodeName(named.fileName());
    // Opened by name from the data folder's descriptor, the same pair stillInPlace() compares
    // later. O_NOFOLLOW makes a link at that name fail instead of opening its target.
    HeldFolder club(::openat(data.descriptor(), name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC),
                    clean);
    if (!club.isHeld()) {
        // Saved first, because fstatat may overwrite errno. The second look only chooses the
        // message; where it fails too, the saved error decides.
        const int error = errno;
        struct stat there = {};
        const bool seen = ::fstatat(data.descriptor(), name.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0;
        if (failure)
            *failure = seen && S_ISLNK(there.st_mode) ? clubLinkRefusal(clean)
                       : seen && !S_ISDIR(there.st_mode)
                           ? clubNotOpened(clean, QStringLiteral("An seiner Stelle liegt eine Datei."))
                       : error == ENOENT ? QStringLiteral("Der Ordner des Vereins %1 ist nicht vorhanden.")
                                               .arg(QDir::toNativeSeparators(clean))
                                         : clubNotOpened(clean, QString::fromLocal8Bit(std::strerror(error)));
        return nullptr;
    }
    std::shared_ptr<const ClubFolder> opened(new ClubFolder(std::move(data), std::move(club), named.fileName()));
    clubs.push_back(opened);
    return opened;
}

// Compares device and inode of what now lies at the club's name with those of the folder held. If
// the folder with inode 100 is renamed and a new one with inode 200 takes its name, the descriptor
// still gives 100 and the answer is false. `work` only selects the wording of the message.
bool ClubFolder::stillInPlace(QString *failure, HeldFolder::Work work) const
{
    struct stat there = {};
    struct stat held = {};
    if (::fstatat(m_data.descriptor(), QFile::encodeName(m_name).constData(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
        ::fstat(m_club.descriptor(), &held) == 0 && S_ISDIR(there.st_mode) && there.st_dev == held.st_dev &&
        there.st_ino == held.st_ino)
        return true;
    if (failure) {
        // If nothing lies at the name, `there` is still zero, which is no link, and the text about
        // renaming is used.
        const bool link = S_ISLNK(there.st_mode);
        *failure = link ? clubLinkRefusal(path())
                        : (work == HeldFolder::Work::Writing
                               ? QStringLiteral("Der Ordner des Vereins %1 wurde, während das Programm in ihn schrieb, "
                                                "umbenannt oder durch etwas anderes ersetzt (einen anderen Ordner); "
                                                "was das Programm geschrieben hat, liegt nicht dort.")
                               : QStringLiteral("Der Ordner des Vereins %1 wurde umbenannt oder durch etwas anderes "
                                                "ersetzt (einen anderen Ordner); was an seiner Stelle liegt, wird "
                                                "nicht gelesen."))
                              .arg(QDir::toNativeSeparators(path()));
    }
    return false;
}

// Expects a path in this club, as heldClubOf() ensures; it does not check. For the club "/d/Club"
// (7 characters), "/d/Club/a/b.db" is cut after 8 and gives "a/b.db"; the club itself gives ".".
QString ClubFolder::relative(const QString &path) const
{
    const QString clean = absoluteClean(path);
    return clean == this->path() ? QStringLiteral(".") : clean.mid(this->path().size() + 1);
}

void ClubFolder::holdAgain()
{
    // Both folders are opened before either member is replaced, so a failure leaves the old pair
    // in use rather than a mixed one.
    HeldFolder data(::open(QFile::encodeName(m_data.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC),
                    m_data.path());
    HeldFolder club(data.isHeld() ? ::openat(data.descriptor(), QFile::encodeName(m_name).constData(),
                                             O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
                                  : -1,
                    m_club.path());
    if (!club.isHeld())
        return;
    m_data = std::move(data);
    m_club = std::move(club);
}

void holdClubsAgain()
{
    const std::lock_guard<std::mutex> locked(registryLock());
    // The cast is allowed because open() creates the objects non-const and only hands them out as
    // const.
    for (const auto &held : heldClubs())
        if (const auto club = held.lock())
            const_cast<ClubFolder &>(*club).holdAgain();
}

// Asks the data folder, not the club's own descriptor, which would go on showing the old folder
// after a rename.
HeldFolder::Entry ClubFolder::entryAtItsName() const
{
    return m_data.entry(m_name);
}

std::shared_ptr<const ClubFolder> heldClubOf(const QString &path, QString *relative)
{
    if (path.isEmpty())
        return nullptr;
    const QString clean = absoluteClean(path);
    std::shared_ptr<const ClubFolder> found;
    {
        const std::lock_guard<std::mutex> locked(registryLock());
        // Where one club lies within another, both match; the longer path, the inner club, wins.
        for (const auto &held : heldClubs())
            if (const auto club = held.lock();
                club && isInFolder(clean, club->path()) && (!found || club->path().size() > found->path().size()))
                found = club;
    }
    if (found && relative)
        *relative = found->relative(clean);
    return found;
}

// Splits the path into the folder, held for the caller, and the name in it: "a/b.db" holds "a" and
// names "b.db". With Outside, none of the output arguments is touched.
ClubPlace fileInHeldClub(const QString &path, HeldFolder &folder, QString &name, QString *failure)
{
    QString relative;
    const auto club = heldClubOf(path, &relative);
    if (!club)
        return ClubPlace::Outside;
    const QFileInfo file(relative);
    name = file.fileName();
    if (relative == QLatin1String(".")) {
        if (failure)
            *failure = clubNotOpened(club->path(), QStringLiteral("Der Ordner ist keine Datei."));
        return ClubPlace::Refused;
    }
    return holdFolder(club->folder(), file.path(), failure, &folder) ? ClubPlace::Held : ClubPlace::Refused;
}

// Three outcomes: a path through the descriptor of `folder`, which the caller must keep held while
// using it; an empty string when refused; the path unchanged when it lies in no held club.
QString throughHeldClub(const QString &path, HeldFolder &folder, QString *failure)
{
    QString name;
    switch (fileInHeldClub(path, folder, name, failure)) {
    case ClubPlace::Held:
        return folder.throughDescriptor(name);
    case ClubPlace::Refused:
        return QString();
    case ClubPlace::Outside:
        break;
    }
    return path;
}

namespace {

// What lies at `relative` below the club's folder held as `club`, each level on the way looked at and opened without
// following a link.
HeldFolder::Entry entryInClub(const ClubFolder &club, const QString &relative)
{
    if (relative == QLatin1String("."))
        return club.entryAtItsName();
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const HeldFolder *level = &club.folder();
    HeldFolder below;
    // Stops before the last part, which is looked at but not opened: for "a/b/c.db" the folders a
    // and b are held in turn. A link on the way counts as Link, anything else that cannot be
    // entered as Nothing.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const HeldFolder::Entry on = level->entry(parts.at(i));
        if (on == HeldFolder::Entry::Link)
            return HeldFolder::Entry::Link;
        HeldFolder next;
        if (on != HeldFolder::Entry::Folder || !holdFolder(*level, parts.at(i), nullptr, &next))
            return HeldFolder::Entry::Nothing;
        // Moved only after `next` was opened, since `level` may point to `below` itself.
        below = std::move(next);
        level = &below;
    }
    return parts.isEmpty() ? HeldFolder::Entry::Nothing : level->entry(parts.last());
}

} // namespace

HeldFolder::Entry entryAt(const QString &path, LinkOutside outside)
{
    QString relative;
    if (const auto club = heldClubOf(path, &relative))
        return entryInClub(*club, relative);
    const QFileInfo info(path);
    // The QFileInfo tests below follow links, so without this one a link is reported as its
    // target, and a link to nothing as Nothing.
    if (outside == LinkOutside::Seen && info.isSymLink())
        return HeldFolder::Entry::Link;
    return !info.exists()  ? HeldFolder::Entry::Nothing
           : info.isFile() ? HeldFolder::Entry::File
           : info.isDir()  ? HeldFolder::Entry::Folder
                           : HeldFolder::Entry::Other;
}

// Links are listed too, whatever they lead to, so a caller cannot take each name for a regular
// file. The suffix matches in either case: ".db" also finds "A.DB".
QStringList filesAt(const QString &folder, const QString &suffix)
{
    QStringList files;
    for (const QString &name : namesAt(folder)) {
        const HeldFolder::Entry entry = entryAt(QDir(folder).filePath(name), LinkOutside::Seen);
        if (name.endsWith(suffix, Qt::CaseInsensitive) &&
            (entry == HeldFolder::Entry::File || entry == HeldFolder::Entry::Link))
            files << name;
    }
    std::sort(files.begin(), files.end(),
              [](const QString &one, const QString &other) { return one.compare(other, Qt::CaseInsensitive) < 0; });
    return files;
}

// Gives "device:inode", equal for two paths to the same file, hard links included. An empty result
// means it could not be read, so two empty results prove nothing. In a held club a link gives its
// own identity, outside that of its target.
QString identityAt(const QString &path)
{
    struct stat info = {};
    QString relative;
    if (const auto club = heldClubOf(path, &relative)) {
        HeldFolder folder;
        QString name;
        if (relative == QLatin1String(".")) {
            // The identity of the folder held, even if another now lies at its name.
            if (::fstat(club->folder().descriptor(), &info) != 0)
                return QString();
        } else if (fileInHeldClub(path, folder, name) != ClubPlace::Held ||
                   ::fstatat(folder.descriptor(), QFile::encodeName(name).constData(), &info, AT_SYMLINK_NOFOLLOW) !=
                       0) {
            return QString();
        }
    } else if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        return QString();
    }
    return QStringLiteral("%1:%2").arg(quint64(info.st_dev)).arg(quint64(info.st_ino));
}

qint64 freeBytesAt(const QString &path)
{
    if (heldClubOf(path)) {
        HeldFolder folder;
        struct statvfs drive = {};
        if (!holdFolder(path, path, nullptr, &folder) || ::fstatvfs(folder.descriptor(), &drive) != 0)
            return -1;
        // f_bavail counts what ordinary users may still fill, in units of f_frsize: 1000 blocks of
        // 4096 bytes give 4096000.
        return qint64(drive.f_bavail) * qint64(drive.f_frsize);
    }
    const QStorageInfo storage(path);
    return storage.isValid() ? storage.bytesAvailable() : -1;
}

// Gives -1 for whatever is not a readable regular file, which keeps it apart from an empty file's
// 0. A link in a held club is -1 as well; outside, it is followed.
qint64 sizeAt(const QString &path)
{
    HeldFolder folder;
    QString name;
    switch (fileInHeldClub(path, folder, name)) {
    case ClubPlace::Held: {
        struct stat info = {};
        return ::fstatat(folder.descriptor(), QFile::encodeName(name).constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                       S_ISREG(info.st_mode)
                   ? qint64(info.st_size)
                   : -1;
    }
    case ClubPlace::Refused:
        return -1;
    case ClubPlace::Outside:
        break;
    }
    const QFileInfo info(path);
    return info.isFile() ? info.size() : -1;
}

// A folder that is refused gives an empty list, just as an empty folder does; the reason is
// dropped.
QStringList namesAt(const QString &folder)
{
    QString relative;
    if (const auto club = heldClubOf(folder, &relative)) {
        HeldFolder held;
        QString refused;
        return holdFolder(club->folder(), relative, &refused, &held) ? held.names() : QStringList();
    }
    // QDir::System is needed for sockets, devices and broken links, which the listing would
    // otherwise leave out.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QString clubLinkRefusal(const QString &path)
{
    return QStringLiteral("An der Stelle des Vereinsordners %1 liegt ein Verweis auf einen anderen Ordner; das "
                          "Programm öffnet den Verein nicht durch ihn hindurch. Bitte löschen Sie den Verweis und "
                          "legen Sie den Ordner des Vereins wieder an seine Stelle.")
        .arg(QDir::toNativeSeparators(path));
}

} // namespace platform
