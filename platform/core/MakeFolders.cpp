#include "platform/MakeFolders.h"

#include "platform/WinPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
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

// A descriptor of a folder, closed when it goes out of scope or is replaced by the next level's.
class FolderDescriptor
{
public:
    explicit FolderDescriptor(int fd) : m_fd(fd) {}
    ~FolderDescriptor() { reset(-1); }
    FolderDescriptor(const FolderDescriptor &) = delete;
    FolderDescriptor &operator=(const FolderDescriptor &) = delete;
    int get() const { return m_fd; }
    void reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

// The refusal of the entry `name` in the folder open as `parent`, which could not be opened as a folder.
QString refusalOfLevel(int parent, const QByteArray &name, const QString &path, int error)
{
    struct stat entry = {};
    if (::fstatat(parent, name.constData(), &entry, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(entry.st_mode))
            return folderLinkRefusal(path);
        if (!S_ISDIR(entry.st_mode))
            return notMade(path, QStringLiteral("An seiner Stelle liegt eine Datei."));
    }
    return notMade(path, QString::fromLocal8Bit(std::strerror(error)));
}

bool makeLevels(const QString &from, const QString &path, bool lastNew, QString *failure)
{
    const QString top = cleanAbsolute(from);
    const QString wanted = cleanAbsolute(path);
    if (!liesIn(wanted, top))
        return refuseFolder(failure, QStringLiteral("Der Ordner %1 liegt nicht im Ordner %2 und wird nicht angelegt.")
                                         .arg(shownFolder(wanted), shownFolder(top)));
    // The deepest part of `from` there is, taken as it stands (its links followed): the rest of `from` and every
    // level below it is made and opened without following one.
    QString start = top;
    while (!QFileInfo::exists(start) && QFileInfo(start).path() != start)
        start = QFileInfo(start).path();
    FolderDescriptor folder(::open(QFile::encodeName(start).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0)
        return refuseFolder(failure, notMade(start, QString::fromLocal8Bit(std::strerror(errno))));
    const QStringList levels =
        wanted == start ? QStringList() : wanted.mid(start.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (levels.isEmpty() && lastNew)
        return refuseFolder(failure, alreadyThere(wanted));
    QString reached = start;
    for (qsizetype i = 0; i < levels.size(); ++i) {
        const QByteArray name = QFile::encodeName(levels.at(i));
        reached = QDir(reached).filePath(levels.at(i));
        const bool last = i + 1 == levels.size();
        // The mode the umask leaves of 0777, as the program's new folders get it (PrivateFiles.h).
        if (::mkdirat(folder.get(), name.constData(), 0777) != 0) {
            const int error = errno;
            if (error != EEXIST)
                return refuseFolder(failure, notMade(reached, QString::fromLocal8Bit(std::strerror(error))));
            if (last && lastNew) {
                struct stat entry = {};
                const bool link = ::fstatat(folder.get(), name.constData(), &entry, AT_SYMLINK_NOFOLLOW) == 0 &&
                                  S_ISLNK(entry.st_mode);
                return refuseFolder(failure, link ? folderLinkRefusal(reached) : alreadyThere(reached));
            }
        }
        // Opened without following a link, also one put there just after the folder was made.
        const int next = ::openat(folder.get(), name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0)
            return refuseFolder(failure, refusalOfLevel(folder.get(), name, reached, errno));
        folder.reset(next);
    }
    return true;
}

} // namespace

bool makeFolders(const QString &from, const QString &path, QString *failure)
{
    return makeLevels(from, path, false, failure);
}

bool makeNewFolder(const QString &from, const QString &path, QString *failure)
{
    return makeLevels(from, path, true, failure);
}

QString placeToMakeFrom(const QString &picked, const QString &club)
{
    const QString place = cleanAbsolute(fromWindowsPath(picked));
    const QString folder = cleanAbsolute(fromWindowsPath(club));
    return !club.isEmpty() && liesIn(place, folder) ? folder : place;
}

bool makeClubFolder(const QString &club, const QString &folder, QString *failure)
{
    const QString local = fromWindowsPath(folder);
    return makeFolders(placeToMakeFrom(local, club), local, failure);
}

QString folderLinkRefusal(const QString &path)
{
    return QStringLiteral("Der Ordner %1 ist ein Verweis auf einen anderen Ordner; das Programm legt darin nichts an "
                          "und schreibt nichts hinein. Bitte löschen Sie den Verweis.")
        .arg(shownFolder(path));
}

} // namespace platform
