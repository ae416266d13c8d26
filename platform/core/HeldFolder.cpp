#include "platform/HeldFolder.h"

#include "platform/ClubFolder.h"
#include "platform/HookRegistry.h"
#include "platform/MakeFolders.h"
#include "platform/SystemErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {

namespace {

// The names of the entries of the folder open as `folder`, "." and ".." left out; false when it cannot be read.
bool entriesOf(int folder, std::vector<std::string> &names)
{
    // The copy of the descriptor shares its place in the folder with the held one: the reading starts at the top.
    const int copy = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return false;
    DIR *listing = ::fdopendir(copy);
    if (!listing) {
        ::close(copy);
        return false;
    }
    ::rewinddir(listing);
    while (const struct dirent *entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(listing);
    // The same order on every walk, whatever order the file system keeps.
    std::sort(names.begin(), names.end());
    return true;
}

// The folder `name` in the folder open as `folder`, opened without following a link; -1 when it is none.
int openSubfolder(int folder, const std::string &name)
{
    return ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

struct FileHooks
{
    std::function<void(const QString &)> afterEachFile;
};
using FileHookRegistry = HookRegistry<FileHooks>;

// Goes through the folder open as `folder` (at `path`, for the hook) and every folder below it, never through a link:
// `atFolder` after the content of each folder below (to remove it), `atEntry` for every other entry. False when a
// folder could not be read or opened, or a call said so; the rest is gone through all the same.
bool walkBelow(int folder, const QString &path,
               const std::function<bool(int, const std::string &, const struct stat &)> &atEntry,
               const std::function<bool(int, const std::string &)> &atFolder)
{
    std::vector<std::string> names;
    if (!entriesOf(folder, names))
        return false;
    bool done = true;
    for (const std::string &name : names) {
        const QString entryPath = QDir(path).filePath(QFile::decodeName(name.c_str()));
        struct stat entry = {};
        if (::fstatat(folder, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (!S_ISDIR(entry.st_mode)) {
            done = atEntry(folder, name, entry) && done;
            afterEachFile(entryPath);
            continue;
        }
        const int below = openSubfolder(folder, name);
        if (below < 0) {
            done = false;
            continue;
        }
        done = walkBelow(below, entryPath, atEntry, atFolder) && done;
        ::close(below);
        done = atFolder(folder, name) && done;
    }
    return done;
}

bool removeAllIn(int folder, const QString &path)
{
    return walkBelow(
        folder, path,
        [](int in, const std::string &name, const struct stat &) { return ::unlinkat(in, name.c_str(), 0) == 0; },
        [](int in, const std::string &name) { return ::unlinkat(in, name.c_str(), AT_REMOVEDIR) == 0; });
}

bool setModesIn(int folder, const QString &path, bool writable)
{
    const auto setMode = [writable](int in, const std::string &name, const struct stat &entry) {
        // A link, a pipe or a device is no file of the folder's: its mode stays, and nothing it points to changes.
        if (!S_ISREG(entry.st_mode))
            return true;
        const mode_t mode = writable ? entry.st_mode | S_IWUSR : entry.st_mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH);
        if ((mode & 07777) == (entry.st_mode & 07777))
            return true;
        // Never through a link: one put at the name since it was looked at is refused (EOPNOTSUPP) and left alone.
        return ::fchmodat(in, name.c_str(), mode & 07777, AT_SYMLINK_NOFOLLOW) == 0 || errno == EOPNOTSUPP;
    };
    return walkBelow(folder, path, setMode, [](int, const std::string &) { return true; });
}

// Removes the empty folders below the folder open as `folder`, the deepest first; whether it holds nothing now.
bool removeEmptyIn(int folder)
{
    std::vector<std::string> names;
    if (!entriesOf(folder, names))
        return false;
    bool empty = true;
    for (const std::string &name : names) {
        const int below = openSubfolder(folder, name);
        const bool emptied = below >= 0 && removeEmptyIn(below);
        if (below >= 0)
            ::close(below);
        empty = emptied && ::unlinkat(folder, name.c_str(), AT_REMOVEDIR) == 0 && empty;
    }
    return empty;
}

QString systemReason(int error)
{
    return systemErrorText(error);
}

QString replacedWhileRemoved(const QString &shown)
{
    return QStringLiteral("Der Ordner %1 wurde, während das Programm ihn löschte, umbenannt oder durch etwas anderes "
                          "ersetzt (einen Verweis, einen anderen Ordner); was an seiner Stelle liegt, wird nicht "
                          "gelöscht.")
        .arg(shown);
}

QString notWhollyRemoved(const QString &shown)
{
    return QStringLiteral("Der Ordner %1 kann nicht vollständig gelöscht werden: Nicht alles darin ließ sich löschen.")
        .arg(shown);
}

bool refuseRemoval(QString *failure, const QString &reason)
{
    if (failure)
        *failure = reason;
    return false;
}

// Whether the entry `name` of the folder open as `folder` (AT_FDCWD: a path) is the folder held as `held`.
bool isTheHeldFolder(int folder, const QByteArray &name, int held)
{
    struct stat there = {};
    struct stat kept = {};
    return ::fstatat(folder, name.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(held, &kept) == 0 &&
           S_ISDIR(there.st_mode) && there.st_dev == kept.st_dev && there.st_ino == kept.st_ino;
}

} // namespace

HeldFolder::HeldFolder(int descriptor, const QString &path) : m_descriptor(descriptor), m_path(path) {}

HeldFolder::~HeldFolder()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

HeldFolder::HeldFolder(HeldFolder &&other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1)), m_path(std::move(other.m_path))
{}

HeldFolder &HeldFolder::operator=(HeldFolder &&other) noexcept
{
    if (this != &other) {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_descriptor = std::exchange(other.m_descriptor, -1);
        m_path = std::move(other.m_path);
    }
    return *this;
}

QString HeldFolder::filePath(const QString &name) const
{
    return QDir(m_path).filePath(name);
}

bool HeldFolder::stillInPlace(QString *failure, Work work) const
{
    // A folder of a club's lies in its place where the club's folder does, and it lies at its name in the folder above
    // it, reached from the club's as held; any other folder at its path.
    QString relative;
    if (const auto club = heldClubOf(m_path, &relative); club && isHeld()) {
        if (!club->stillInPlace(failure, work))
            return false;
        if (relative == QLatin1String("."))
            return isTheHeldFolder(club->folder().descriptor(), QByteArrayLiteral("."), m_descriptor);
        const QFileInfo named(relative);
        HeldFolder above;
        QString ignored;
        if (holdFolder(club->folder(), named.path(), &ignored, &above) &&
            isTheHeldFolder(above.descriptor(), QFile::encodeName(named.fileName()), m_descriptor))
            return true;
    } else if (isHeld() && isTheHeldFolder(AT_FDCWD, QFile::encodeName(QDir::cleanPath(m_path)), m_descriptor)) {
        return true;
    }
    if (failure)
        *failure = (work == Work::Writing
                        ? QStringLiteral("Der Ordner %1 wurde, während das Programm in ihn schrieb, umbenannt oder "
                                         "durch etwas anderes ersetzt (einen Verweis, einen anderen Ordner); was das "
                                         "Programm geschrieben hat, liegt nicht dort.")
                        : QStringLiteral("Der Ordner %1 wurde, während das Programm aus ihm las, umbenannt oder durch "
                                         "etwas anderes ersetzt (einen Verweis, einen anderen Ordner); was an seiner "
                                         "Stelle liegt, wird nicht gelesen."))
                       .arg(QDir::toNativeSeparators(m_path));
    return false;
}

HeldFolder HeldFolder::duplicate() const
{
    return HeldFolder(isHeld() ? ::fcntl(m_descriptor, F_DUPFD_CLOEXEC, 0) : -1, m_path);
}

QString HeldFolder::throughDescriptor(const QString &name) const
{
    return QStringLiteral("/proc/self/fd/%1/%2").arg(m_descriptor).arg(name);
}

QString HeldFolder::shownIn(const QString &text) const
{
    if (!isHeld())
        return text;
    QString shown = text;
    return shown.replace(throughDescriptor(QString()), QDir::cleanPath(m_path) + QLatin1Char('/'));
}

QStringList HeldFolder::names() const
{
    std::vector<std::string> entries;
    QStringList names;
    if (isHeld() && entriesOf(m_descriptor, entries))
        for (const std::string &name : entries)
            names << QFile::decodeName(name.c_str());
    names.sort();
    return names;
}

HeldFolder::Entry HeldFolder::entry(const QString &name) const
{
    struct stat there = {};
    if (!isHeld() || ::fstatat(m_descriptor, QFile::encodeName(name).constData(), &there, AT_SYMLINK_NOFOLLOW) != 0)
        return Entry::Nothing;
    if (S_ISREG(there.st_mode))
        return Entry::File;
    if (S_ISDIR(there.st_mode))
        return Entry::Folder;
    return S_ISLNK(there.st_mode) ? Entry::Link : Entry::Other;
}

int HeldFolder::makeNewFile(const QString &name) const
{
    if (!isHeld()) {
        errno = EBADF;
        return -1;
    }
    return ::openat(m_descriptor, QFile::encodeName(name).constData(),
                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

bool HeldFolder::removeFile(const QString &name, QString *failure) const
{
    const QString shown = QDir::toNativeSeparators(filePath(name));
    if (!isHeld())
        return refuseRemoval(failure, QStringLiteral("Die Datei %1 kann nicht gelöscht werden.").arg(shown));
    if (::unlinkat(m_descriptor, QFile::encodeName(name).constData(), 0) != 0 && errno != ENOENT)
        return refuseRemoval(
            failure, QStringLiteral("Die Datei %1 kann nicht gelöscht werden: %2").arg(shown, systemReason(errno)));
    afterEachFile(filePath(name));
    return true;
}

bool HeldFolder::removeTree(const QString &name, QString *failure) const
{
    const QString path = filePath(name);
    const QString shown = QDir::toNativeSeparators(path);
    const QByteArray entryName = QFile::encodeName(name);
    if (!isHeld())
        return refuseRemoval(failure, QStringLiteral("Der Ordner %1 kann nicht gelöscht werden.").arg(shown));
    switch (entry(name)) {
    case Entry::Nothing:
        return true;
    case Entry::Link:
        return refuseRemoval(failure, folderLinkRefusal(path));
    case Entry::Folder:
        break;
    default:
        return refuseRemoval(failure, QStringLiteral("Der Ordner %1 kann nicht gelöscht werden: An seiner Stelle liegt "
                                                     "eine Datei.")
                                          .arg(shown));
    }
    const HeldFolder folder(openSubfolder(m_descriptor, entryName.toStdString()), path);
    if (!folder.isHeld())
        return refuseRemoval(
            failure,
            errno == ELOOP || errno == ENOTDIR
                ? folderLinkRefusal(path)
                : QStringLiteral("Der Ordner %1 kann nicht gelöscht werden: %2").arg(shown, systemReason(errno)));
    // Only the folder opened: one put at its name meanwhile, a link above all, stays as it is.
    return removeFolder(name, folder, failure);
}

bool HeldFolder::removeEmptyFolder(const QString &name) const
{
    return isHeld() && ::unlinkat(m_descriptor, QFile::encodeName(name).constData(), AT_REMOVEDIR) == 0;
}

void HeldFolder::removeEmptyFolders(const QString &name) const
{
    if (!isHeld())
        return;
    const QByteArray entryName = QFile::encodeName(name);
    const int folder = openSubfolder(m_descriptor, entryName.toStdString());
    if (folder < 0)
        return;
    const bool empty = removeEmptyIn(folder);
    if (empty && isTheHeldFolder(m_descriptor, entryName, folder))
        ::unlinkat(m_descriptor, entryName.constData(), AT_REMOVEDIR);
    ::close(folder);
}

bool HeldFolder::removeContent() const
{
    return isHeld() && removeAllIn(m_descriptor, m_path);
}

bool HeldFolder::removeFolder(const QString &name, const HeldFolder &folder, QString *failure) const
{
    const QString shown = QDir::toNativeSeparators(filePath(name));
    if (!isHeld() || !folder.isHeld())
        return refuseRemoval(failure, QStringLiteral("Der Ordner %1 kann nicht gelöscht werden.").arg(shown));
    const bool emptied = folder.removeContent();
    const QByteArray entry = QFile::encodeName(name);
    if (!isTheHeldFolder(m_descriptor, entry, folder.descriptor()))
        return refuseRemoval(failure, replacedWhileRemoved(shown));
    if (!emptied)
        return refuseRemoval(failure, notWhollyRemoved(shown));
    if (::unlinkat(m_descriptor, entry.constData(), AT_REMOVEDIR) != 0)
        return refuseRemoval(
            failure, QStringLiteral("Der Ordner %1 kann nicht gelöscht werden: %2").arg(shown, systemReason(errno)));
    return true;
}

bool HeldFolder::setFilesWritable(bool writable) const
{
    return isHeld() && setModesIn(m_descriptor, m_path, writable);
}

std::function<void(const QString &)> setAfterEachFile(std::function<void(const QString &)> hook)
{
    return FileHookRegistry::install(&FileHooks::afterEachFile, std::move(hook));
}

void afterEachFile(const QString &path)
{
    if (const auto &hook = FileHookRegistry::installed(&FileHooks::afterEachFile))
        hook(path);
}

} // namespace platform
