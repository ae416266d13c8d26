#include "platform/ReadFiles.h"

#include <QDir>
#include <QFile>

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
    return QString::fromLocal8Bit(std::strerror(error));
}

ReadOpening refused(ReadOpening why, QString *failure, const QString &reason)
{
    if (failure)
        *failure = reason;
    return why;
}

// A descriptor of a regular file at `path`, opened for reading without waiting (opening a pipe for reading waits
// for a writer), in `fd` with its size in `size`; the descriptor is the caller's to close when the answer is Opened.
ReadOpening openRegular(const QString &path, qint64 most, int &fd, qint64 &size, const ReadBound *bound,
                        QString *failure)
{
    fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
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

ReadOpening openForReading(QFile &file, const QString &path, const ReadBound &bound, QString *failure)
{
    int fd = -1;
    qint64 size = 0;
    if (const ReadOpening opened = openRegular(path, bound.bytes, fd, size, &bound, failure);
        opened != ReadOpening::Opened)
        return opened;
    file.setFileName(path);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refused(ReadOpening::Failed, failure, notOpened(path, file.errorString()));
    }
    return ReadOpening::Opened;
}

ReadOpening readWholeFile(const QString &path, const ReadBound &bound, QByteArray &content, QString *failure)
{
    content.clear();
    int fd = -1;
    qint64 size = 0;
    if (const ReadOpening opened = openRegular(path, bound.bytes, fd, size, &bound, failure);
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
    return ReadOpening::Opened;
}

ReadOpening readFileHead(const QString &path, qint64 bytes, QByteArray &head, QString *failure)
{
    head.clear();
    int fd = -1;
    qint64 size = 0;
    if (const ReadOpening opened = openRegular(path, std::numeric_limits<qint64>::max(), fd, size, nullptr, failure);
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
