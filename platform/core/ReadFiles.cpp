#include "platform/ReadFiles.h"

#include "platform/ClubFolder.h"

#include "platform/HeldFolder.h"
#include "platform/MakeFolders.h"
#include "platform/PrivateFiles.h"
#include "platform/SystemErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString notOpened(const QString &path, const QString &reason)
{
    return QStringLiteral("Die Datei \"%1\" konnte nicht geöffnet werden: %2").arg(nativePath(path), reason);
}

QString notRead(const QString &path, const QString &reason)
{
    return QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden: %2").arg(nativePath(path), reason);
}

QString errorText(int error)
{
    return systemErrorText(error);
}

ReadOpening refused(ReadOpening why, QString *failure, const QString &reason)
{
    if (failure)
        *failure = reason;
    return why;
}

// Where a file read lies: a path (its links followed), or an entry of a folder held, never through a link.
struct Place
{
    int folder;
    QByteArray name;
    QString path; // for messages
    bool followsLinks;
};

Place atPath(const QString &path)
{
    return {AT_FDCWD, QFile::encodeName(path), path, true};
}

// The entry `name` of the folder held as `folder` (a relative path: its folders held level by level below it);
// false, with the refusal of the level at fault, when a folder on the way cannot be held.
bool inHeldFolder(const HeldFolder &folder, const QString &name, HeldFolder &level, Place &place, QString *failure)
{
    const QString relative = QDir::cleanPath(name);
    const QString above = QFileInfo(relative).path();
    if (above != QLatin1String(".") && !holdFolder(folder, above, failure, &level))
        return false;
    const HeldFolder &in = above == QLatin1String(".") ? folder : level;
    place = {in.descriptor(), QFile::encodeName(QFileInfo(relative).fileName()), folder.filePath(relative), false};
    return in.isHeld();
}

// A descriptor of a regular file at `place`, opened for reading without waiting (opening a pipe for reading waits
// for a writer), in `fd` with its size in `size`; the descriptor is the caller's to close when the answer is Opened.
ReadOpening openRegular(const Place &place, qint64 most, int &fd, qint64 &size, const ReadBound *bound,
                        QString *failure)
{
    const QString &path = place.path;
    fd = place.followsLinks
             ? ::openat(place.folder, place.name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)
             : ::openat(place.folder, place.name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        const int error = errno;
        // O_NOFOLLOW answers a link at the name, one to nothing too, with ELOOP.
        if (error == ELOOP && !place.followsLinks)
            return refused(ReadOpening::NoRegularFile, failure, linkRefusal(path));
        return refused(error == ENOENT ? ReadOpening::Missing : ReadOpening::Failed, failure,
                       notOpened(path, errorText(error)));
    }
    struct stat info = {};
    ReadOpening answer = ReadOpening::Opened;
    QString reason;
    if (::fstat(fd, &info) != 0) {
        answer = ReadOpening::Failed;
        reason = notOpened(path, errorText(errno));
    } else if (!S_ISREG(info.st_mode)) {
        answer = ReadOpening::NoRegularFile;
        reason = notOpened(path, QStringLiteral("Sie ist keine gewöhnliche Datei."));
    } else if (qint64(info.st_size) > most) {
        answer = ReadOpening::TooLarge;
        reason = bound ? tooLargeRefusal(path, *bound) : QString();
    } else {
        // A file's reads never wait; the flag goes, so that the reader sees the file as it would without it.
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
            answer = ReadOpening::Failed;
            reason = notOpened(path, errorText(errno));
        }
    }
    if (answer != ReadOpening::Opened) {
        ::close(fd);
        fd = -1;
        return refused(answer, failure, reason);
    }
    size = qint64(info.st_size);
    return ReadOpening::Opened;
}

// Up to `most` bytes from `fd` into `bytes`; false with errno set when the system refused.
bool readUpTo(int fd, qint64 most, QByteArray &bytes)
{
    bytes.resize(most);
    qint64 got = 0;
    while (got < most) {
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(most - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        got += n;
    }
    bytes.resize(got);
    return true;
}

} // namespace

QString boundText(qint64 bytes)
{
    if (bytes >= GiB && bytes % GiB == 0)
        return QStringLiteral("%1 GB").arg(bytes / GiB);
    if (bytes >= MiB)
        return QStringLiteral("%1 MB").arg((bytes + MiB - 1) / MiB);
    if (bytes >= KiB)
        return QStringLiteral("%1 KB").arg((bytes + KiB - 1) / KiB);
    return QStringLiteral("%1 Bytes").arg(bytes);
}

QString tooLargeRefusal(const QString &path, const ReadBound &bound)
{
    return QStringLiteral("Die Datei \"%1\" ist zu groß für %2 (mehr als %3) und wird nicht gelesen.")
        .arg(nativePath(path), QString::fromUtf8(bound.kind), boundText(bound.bytes));
}

namespace {

ReadOpening openPlaceForReading(QFile &file, const Place &place, const ReadBound &bound, QString *failure)
{
    int fd = -1;
    qint64 size = 0;
    if (const ReadOpening opened = openRegular(place, bound.bytes, fd, size, &bound, failure);
        opened != ReadOpening::Opened)
        return opened;
    file.setFileName(place.path);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refused(ReadOpening::Failed, failure, notOpened(place.path, file.errorString()));
    }
    return ReadOpening::Opened;
}

ReadOpening readWholePlace(const Place &place, const ReadBound &bound, QByteArray &content, QString *failure)
{
    const QString &path = place.path;
    content.clear();
    int fd = -1;
    qint64 size = 0;
    if (const ReadOpening opened = openRegular(place, bound.bytes, fd, size, &bound, failure);
        opened != ReadOpening::Opened)
        return opened;
    // One byte more than the file held when it was opened, but never more than one past the bound: a file that
    // grew meanwhile is read as far as it tells that it grew past the bound.
    const bool read = readUpTo(fd, std::min(size, bound.bytes) + 1, content);
    const int error = errno;
    ::close(fd);
    if (!read) {
        content.clear();
        return refused(ReadOpening::Failed, failure, notRead(path, errorText(error)));
    }
    if (content.size() > bound.bytes) {
        content.clear();
        return refused(ReadOpening::TooLarge, failure, tooLargeRefusal(path, bound));
    }
    if (!place.followsLinks)
        afterEachFile(path);
    return ReadOpening::Opened;
}

} // namespace

ReadOpening openForReading(QFile &file, const QString &path, const ReadBound &bound, QString *failure)
{
    // Below a club's folder held for the session: through the club as held.
    QString relative;
    if (const auto club = heldClubOf(path, &relative))
        return openForReading(file, club->folder(), relative, bound, failure);
    return openPlaceForReading(file, atPath(path), bound, failure);
}

ReadOpening openForReading(QFile &file, const HeldFolder &folder, const QString &name, const ReadBound &bound,
                           QString *failure)
{
    HeldFolder level;
    Place place;
    if (!inHeldFolder(folder, name, level, place, failure))
        return ReadOpening::Failed;
    return openPlaceForReading(file, place, bound, failure);
}

ReadOpening readWholeFile(const QString &path, const ReadBound &bound, QByteArray &content, QString *failure)
{
    QString relative;
    if (const auto club = heldClubOf(path, &relative))
        return readWholeFile(club->folder(), relative, bound, content, failure);
    return readWholePlace(atPath(path), bound, content, failure);
}

ReadOpening readWholeFile(const HeldFolder &folder, const QString &name, const ReadBound &bound, QByteArray &content,
                          QString *failure)
{
    content.clear();
    HeldFolder level;
    Place place;
    if (!inHeldFolder(folder, name, level, place, failure))
        return ReadOpening::Failed;
    return readWholePlace(place, bound, content, failure);
}

ReadOpening readFileHead(const QString &path, qint64 bytes, QByteArray &head, QString *failure)
{
    head.clear();
    int fd = -1;
    qint64 size = 0;
    Place place = atPath(path);
    HeldFolder level;
    QString relative;
    if (const auto club = heldClubOf(path, &relative);
        club && !inHeldFolder(club->folder(), relative, level, place, failure))
        return ReadOpening::Failed;
    if (const ReadOpening opened = openRegular(place, std::numeric_limits<qint64>::max(), fd, size, nullptr, failure);
        opened != ReadOpening::Opened)
        return opened;
    const bool read = readUpTo(fd, std::min(size, bytes), head);
    const int error = errno;
    ::close(fd);
    if (!read) {
        head.clear();
        return refused(ReadOpening::Failed, failure, notRead(path, errorText(error)));
    }
    return ReadOpening::Opened;
}

} // namespace platform
