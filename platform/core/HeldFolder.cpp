#include "platform/HeldFolder.h"

#include <QDir>
#include <QFile>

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
    return true;
}

// The folder `name` in the folder open as `folder`, opened without following a link; -1 when it is none.
int openSubfolder(int folder, const std::string &name)
{
    return ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Goes through the folder open as `folder` and every folder below it, never through a link: `atFolder` after the
// content of each folder below (to remove it), `atEntry` for every other entry. False when a folder could not be
// read or opened, or a call said so; the rest is gone through all the same.
bool walkBelow(int folder, const std::function<bool(int, const std::string &, const struct stat &)> &atEntry,
               const std::function<bool(int, const std::string &)> &atFolder)
{
    std::vector<std::string> names;
    if (!entriesOf(folder, names))
        return false;
    bool done = true;
    for (const std::string &name : names) {
        struct stat entry = {};
        if (::fstatat(folder, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (!S_ISDIR(entry.st_mode)) {
            done = atEntry(folder, name, entry) && done;
            continue;
        }
        const int below = openSubfolder(folder, name);
        if (below < 0) {
            done = false;
            continue;
        }
        done = walkBelow(below, atEntry, atFolder) && done;
        ::close(below);
        done = atFolder(folder, name) && done;
    }
    return done;
}

bool removeAllIn(int folder)
{
    return walkBelow(
        folder,
        [](int in, const std::string &name, const struct stat &) { return ::unlinkat(in, name.c_str(), 0) == 0; },
        [](int in, const std::string &name) { return ::unlinkat(in, name.c_str(), AT_REMOVEDIR) == 0; });
}

bool setModesIn(int folder, bool writable)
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
    return walkBelow(folder, setMode, [](int, const std::string &) { return true; });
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

bool HeldFolder::stillInPlace(QString *failure) const
{
    if (isHeld() && isTheHeldFolder(AT_FDCWD, QFile::encodeName(QDir::cleanPath(m_path)), m_descriptor))
        return true;
    if (failure)
        *failure = QStringLiteral("Der Ordner %1 wurde, während das Programm in ihn schrieb, umbenannt oder durch "
                                  "etwas anderes ersetzt (einen Verweis, einen anderen Ordner); was das Programm "
                                  "geschrieben hat, liegt nicht dort.")
                       .arg(QDir::toNativeSeparators(m_path));
    return false;
}

bool HeldFolder::removeContent() const
{
    return isHeld() && removeAllIn(m_descriptor);
}

void HeldFolder::removeFolder(const QString &name, const HeldFolder &folder) const
{
    if (!isHeld() || !folder.isHeld())
        return;
    folder.removeContent();
    const QByteArray entry = QFile::encodeName(name);
    if (isTheHeldFolder(m_descriptor, entry, folder.descriptor()))
        ::unlinkat(m_descriptor, entry.constData(), AT_REMOVEDIR);
}

bool HeldFolder::setFilesWritable(bool writable) const
{
    return isHeld() && setModesIn(m_descriptor, writable);
}

} // namespace platform
