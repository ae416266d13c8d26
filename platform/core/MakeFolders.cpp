#include "platform/MakeFolders.h"

#include "platform/ClubFolder.h"
#include "platform/HookRegistry.h"
#include "platform/SystemErrors.h"
#include "platform/WinPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

QString shownFolder(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

bool refuseFolder(QString *failure, const QString &reason)
{
    if (failure)
        *failure = reason;
    return false;
}

QString notMade(const QString &path, const QString &reason)
{
    return QStringLiteral("Der Ordner %1 kann nicht angelegt werden: %2").arg(shownFolder(path), reason);
}

QString folderNotOpened(const QString &path, const QString &reason)
{
    return QStringLiteral("Der Ordner %1 kann nicht geöffnet werden: %2").arg(shownFolder(path), reason);
}

// What the walk down the levels does with a level: make it where missing (the last one new, where asked), or only
// open what is there.
enum class Levels { Made, LastNew, Opened };

// The path made absolute and clean, as the levels are counted.
QString cleanAbsolute(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Whether the clean path `path` is the clean path `folder` or lies in it.
bool liesIn(const QString &path, const QString &folder)
{
    return path == folder || path.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

QString alreadyThere(const QString &path)
{
    return QStringLiteral("Den Ordner %1 gibt es schon; er wird nicht noch einmal angelegt.").arg(shownFolder(path));
}

struct FolderHooks
{
    std::function<void(const QString &)> afterMade;
};
using FolderHookRegistry = HookRegistry<FolderHooks>;

// The refusal of the entry `name` in the folder open as `parent`, which could not be opened as a folder.
QString refusalOfLevel(int parent, const QByteArray &name, const QString &path, int error, Levels levels)
{
    const auto refusal = levels == Levels::Opened ? folderNotOpened : notMade;
    struct stat entry = {};
    if (::fstatat(parent, name.constData(), &entry, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(entry.st_mode))
            return folderLinkRefusal(path);
        if (!S_ISDIR(entry.st_mode))
            return refusal(path, QStringLiteral("An seiner Stelle liegt eine Datei."));
    }
    if (error == ENOENT && levels == Levels::Opened)
        return QStringLiteral("Der Ordner %1 ist nicht vorhanden.").arg(shownFolder(path));
    // Opened without following a link, a level that is no folder answers so; a folder there now was put back in the
    // meantime.
    if (error == ENOTDIR || error == ELOOP)
        return refusal(path, QStringLiteral("An seiner Stelle lag, als er geöffnet wurde, kein Ordner, sondern ein "
                                            "Verweis oder eine Datei."));
    return refusal(path, systemErrorText(error));
}

// Makes (unless only `Opened`) and opens the `levels` below the folder held as `folder` (at `reached`), each opened
// without following a link; the last one made by this call where `LastNew`. The last level ends held in `held` where
// asked. `lastThere` (where given) says whether a new last level was refused because a folder of that name lay there.
bool makeLevelsBelow(HeldFolder folder, const QStringList &levels, Levels making, QString *failure, HeldFolder *held,
                     bool *lastThere = nullptr)
{
    const bool lastNew = making == Levels::LastNew;
    QString reached = folder.path();
    if (levels.isEmpty() && lastNew)
        return refuseFolder(failure, alreadyThere(reached));
    for (qsizetype i = 0; i < levels.size(); ++i) {
        const QByteArray name = QFile::encodeName(levels.at(i));
        reached = QDir(reached).filePath(levels.at(i));
        if (levels.at(i) == QLatin1String("..") || levels.at(i) == QLatin1String("."))
            return refuseFolder(failure, (making == Levels::Opened ? folderNotOpened : notMade)(
                                             reached, QStringLiteral("Der Name führt aus dem Ordner heraus.")));
        const bool last = i + 1 == levels.size();
        // The mode the umask leaves of 0777, as the program's new folders get it (PrivateFiles.h).
        if (making != Levels::Opened && ::mkdirat(folder.descriptor(), name.constData(), 0777) != 0) {
            const int error = errno;
            if (error != EEXIST)
                return refuseFolder(failure, notMade(reached, systemErrorText(error)));
            if (last && lastNew) {
                struct stat entry = {};
                const bool seen = ::fstatat(folder.descriptor(), name.constData(), &entry, AT_SYMLINK_NOFOLLOW) == 0;
                const bool link = seen && S_ISLNK(entry.st_mode);
                if (lastThere)
                    *lastThere = seen && S_ISDIR(entry.st_mode);
                return refuseFolder(failure, link ? folderLinkRefusal(reached) : alreadyThere(reached));
            }
        }
        // Opened without following a link, also one put there just after the folder was made.
        const int next =
            ::openat(folder.descriptor(), name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0)
            return refuseFolder(failure, refusalOfLevel(folder.descriptor(), name, reached, errno, making));
        folder = HeldFolder(next, reached);
    }
    // Whatever happens to the folder's name from here on, the caller works in the folder held.
    if (const auto &afterMade = FolderHookRegistry::installed(&FolderHooks::afterMade);
        afterMade && making != Levels::Opened)
        afterMade(folder.path());
    if (held)
        *held = std::move(folder);
    return true;
}

QString outside(const QString &path, const QString &from, Levels making)
{
    return QStringLiteral("Der Ordner %1 liegt nicht im Ordner %2 und wird nicht %3.")
        .arg(shownFolder(path), shownFolder(from),
             making == Levels::Opened ? QStringLiteral("geöffnet") : QStringLiteral("angelegt"));
}

bool makeLevelsIn(const HeldFolder &from, const QString &path, Levels making, QString *failure, HeldFolder *held,
                  bool *lastThere = nullptr);

bool makeLevels(const QString &from, const QString &path, Levels making, QString *failure, HeldFolder *held)
{
    const QString top = cleanAbsolute(from);
    const QString wanted = cleanAbsolute(path);
    if (!liesIn(wanted, top))
        return refuseFolder(failure, outside(wanted, top, making));
    // A folder of a club's held for the session is reached from the club's folder as held, every level below it
    // opened without following a link: nothing of the club is taken as it stands again.
    QString relative;
    if (const auto club = heldClubOf(wanted, &relative))
        return makeLevelsIn(club->folder(), relative, making, failure, held);
    // The deepest part of `from` there is, taken as it stands (its links followed): the rest of `from` and every
    // level below it is made and opened without following one. A folder only opened needs all of `from`.
    QString start = top;
    while (making != Levels::Opened && !QFileInfo::exists(start) && QFileInfo(start).path() != start)
        start = QFileInfo(start).path();
    HeldFolder folder(::open(QFile::encodeName(start).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), start);
    if (!folder.isHeld())
        return refuseFolder(
            failure, errno == ENOENT && making == Levels::Opened
                         ? QStringLiteral("Der Ordner %1 ist nicht vorhanden.").arg(shownFolder(start))
                         : (making == Levels::Opened ? folderNotOpened : notMade)(start, systemErrorText(errno)));
    const QStringList levels =
        wanted == start ? QStringList() : wanted.mid(start.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return makeLevelsBelow(std::move(folder), levels, making, failure, held);
}

// The levels of `path` below the folder held as `from`; a path that does not stay in it is refused.
bool makeLevelsIn(const HeldFolder &from, const QString &path, Levels making, QString *failure, HeldFolder *held,
                  bool *lastThere)
{
    const QString relative = QDir::cleanPath(path);
    if (!from.isHeld() || QDir::isAbsolutePath(relative) || relative == QLatin1String("..") ||
        relative.startsWith(QLatin1String("../")))
        return refuseFolder(failure, outside(path, from.path(), making));
    HeldFolder start = from.duplicate();
    if (!start.isHeld())
        return refuseFolder(failure, notMade(from.path(), systemErrorText(errno)));
    const QStringList levels =
        relative == QLatin1String(".") ? QStringList() : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return makeLevelsBelow(std::move(start), levels, making, failure, held, lastThere);
}

} // namespace

bool makeFolders(const QString &from, const QString &path, QString *failure, HeldFolder *held)
{
    return makeLevels(from, path, Levels::Made, failure, held);
}

bool makeNewFolder(const QString &from, const QString &path, QString *failure, HeldFolder *held)
{
    return makeLevels(from, path, Levels::LastNew, failure, held);
}

bool makeFolders(const HeldFolder &from, const QString &path, QString *failure, HeldFolder *held)
{
    return makeLevelsIn(from, path, Levels::Made, failure, held);
}

bool makeNewFolder(const HeldFolder &from, const QString &path, QString *failure, HeldFolder *held)
{
    return makeLevelsIn(from, path, Levels::LastNew, failure, held);
}

bool holdFolder(const QString &from, const QString &path, QString *failure, HeldFolder *held)
{
    return makeLevels(from, path, Levels::Opened, failure, held);
}

bool holdFolder(const HeldFolder &from, const QString &path, QString *failure, HeldFolder *held)
{
    return makeLevelsIn(from, path, Levels::Opened, failure, held);
}

bool holdClubFolder(const QString &club, const QString &folder, QString *failure, HeldFolder *held)
{
    const QString local = fromWindowsPath(folder);
    return holdFolder(placeToMakeFrom(local, club), local, failure, held);
}

bool removeClubFile(const QString &club, const QString &path, QString *failure)
{
    const QFileInfo file(QDir::cleanPath(fromWindowsPath(path)));
    HeldFolder held;
    QString refusal;
    if (holdClubFolder(club, file.path(), &refusal, &held))
        return held.removeFile(file.fileName(), failure);
    // A folder that is not there holds no file to remove; a link or a file at a level is refused.
    if (refusal.endsWith(QLatin1String(" ist nicht vorhanden.")))
        return true;
    if (failure)
        *failure = refusal;
    return false;
}

QString makeNumberedFolder(const HeldFolder &from, const QString &name, QString *failure, HeldFolder *held)
{
    for (int n = 1; n <= foldersOfOneName; ++n) {
        const QString numbered = n == 1 ? name : QStringLiteral("%1_%2").arg(name).arg(n);
        bool there = false;
        if (makeLevelsIn(from, numbered, Levels::LastNew, failure, held, &there))
            return numbered;
        // Only a folder made before under the name makes way for the next; a link or a file there is another user's
        // doing and refused.
        if (!there)
            return {};
    }
    return {};
}

std::function<void(const QString &)> setAfterFolderMade(std::function<void(const QString &)> hook)
{
    return FolderHookRegistry::install(&FolderHooks::afterMade, std::move(hook));
}

QString placeToMakeFrom(const QString &picked, const QString &club)
{
    const QString place = cleanAbsolute(fromWindowsPath(picked));
    const QString folder = cleanAbsolute(fromWindowsPath(club));
    return !club.isEmpty() && liesIn(place, folder) ? folder : place;
}

bool makeClubFolder(const QString &club, const QString &folder, QString *failure, HeldFolder *held)
{
    const QString local = fromWindowsPath(folder);
    return makeFolders(placeToMakeFrom(local, club), local, failure, held);
}

QString folderLinkRefusal(const QString &path)
{
    return QStringLiteral("Der Ordner %1 ist ein Verweis auf einen anderen Ordner; das Programm liest, schreibt und "
                          "löscht nichts durch ihn hindurch. Bitte löschen Sie den Verweis.")
        .arg(shownFolder(path));
}

} // namespace platform
