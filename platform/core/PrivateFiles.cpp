#include "platform/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {

namespace {

mode_t currentUmask()
{
    // The only way to read the umask is to set it; it is put back at once.
    const mode_t mask = ::umask(077);
    ::umask(mask);
    return mask;
}

// The mode of the program's new files: what the umask set for the data folder leaves of 0666.
mode_t newFileMode()
{
    return 0666 & ~currentUmask();
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString notWritten(const QString &path, const QString &reason)
{
    return QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2").arg(QDir::toNativeSeparators(path), reason);
}

QString notAFile()
{
    return QStringLiteral("Sie ist keine gewöhnliche Datei.");
}

QString notOpened(const QString &path, const QString &reason)
{
    return QStringLiteral("Die Datei \"%1\" konnte nicht geöffnet werden: %2")
        .arg(QDir::toNativeSeparators(path), reason);
}

QString notCopied(const QString &from, const QString &to, const QString &reason)
{
    return QStringLiteral("Die Datei %1 kann nicht nach %2 kopiert werden: %3")
        .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to), reason);
}

// A descriptor closed when it goes out of scope.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }
    // Closes now, so that a failed close is seen; false when it failed.
    bool close() { return ::close(release()) == 0; }

private:
    int m_fd;
};

// Writes all of `size` bytes; false with errno set when the system refused.
bool writeAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        data += written;
        size -= size_t(written);
    }
    return true;
}

bool failed(QString *failure, const QString &reason)
{
    if (failure)
        *failure = reason;
    return false;
}

} // namespace

void restrictNewFiles(const QString &dataFolder)
{
    const QFileInfo folder(dataFolder);
    const bool shared =
        folder.isDir() && folder.permission(QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup);
    ::umask(shared ? 007 : 077);
}

QFileDevice::Permissions privateFilePermissions()
{
    const mode_t allowed = newFileMode();
    QFileDevice::Permissions permissions;
    if (allowed & S_IRUSR)
        permissions |= QFileDevice::ReadOwner | QFileDevice::ReadUser;
    if (allowed & S_IWUSR)
        permissions |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    if (allowed & S_IRGRP)
        permissions |= QFileDevice::ReadGroup;
    if (allowed & S_IWGRP)
        permissions |= QFileDevice::WriteGroup;
    if (allowed & S_IROTH)
        permissions |= QFileDevice::ReadOther;
    if (allowed & S_IWOTH)
        permissions |= QFileDevice::WriteOther;
    return permissions;
}

ReplacingFile::ReplacingFile(const QString &path) : m_path(path) {}

ReplacingFile::~ReplacingFile() = default;

bool ReplacingFile::open()
{
    const QFileInfo place(m_path);
    if (place.exists() && !place.isSymLink() && !place.isWritable()) {
        m_error = QStringLiteral("Die Datei ist schreibgeschützt.");
        return false;
    }
    // Made anew with a name of its own (never opened through a link), beside its place, so that the rename stays
    // within one folder.
    m_file = std::make_unique<QTemporaryFile>(
        QDir(place.absolutePath()).filePath(QLatin1Char('.') + place.fileName() + QStringLiteral(".XXXXXX")));
    if (!m_file->open()) {
        m_error = m_file->errorString();
        m_file.reset();
        return false;
    }
    if (!m_file->setPermissions(privateFilePermissions())) {
        m_error = m_file->errorString();
        m_file.reset();
        return false;
    }
    return true;
}

bool ReplacingFile::write(const QByteArray &bytes)
{
    if (!m_file)
        return false;
    if (m_file->write(bytes) == bytes.size())
        return true;
    m_error = m_file->errorString();
    return false;
}

QIODevice *ReplacingFile::device() const
{
    return m_file.get();
}

bool ReplacingFile::commit()
{
    if (!m_file)
        return false;
    if (!m_file->flush() || ::fsync(m_file->handle()) != 0) {
        m_error = m_file->errorString();
        return false;
    }
    // rename replaces the name itself, a link too, and never what a link points to.
    const QByteArray from = QFile::encodeName(m_file->fileName());
    const QByteArray to = QFile::encodeName(m_path);
    if (std::rename(from.constData(), to.constData()) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    m_file->setAutoRemove(false);
    m_file.reset();
    return true;
}

bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *failure)
{
    ReplacingFile file(path);
    if (file.open() && file.write(bytes) && file.commit())
        return true;
    return failed(failure, notWritten(path, file.errorString()));
}

QString linkRefusal(const QString &path)
{
    return QStringLiteral("Die Datei %1 ist ein Verweis auf eine andere Datei; das Programm liest und schreibt sie "
                          "nicht. Bitte löschen Sie den Verweis.")
        .arg(QDir::toNativeSeparators(path));
}

bool appendToFile(const QString &path, const QByteArray &bytes, QString *failure)
{
    // Without waiting: a pipe put at the name would otherwise hold the program until someone reads it (ENXIO).
    const int file = ::open(QFile::encodeName(path).constData(),
                            O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, newFileMode());
    if (file < 0) {
        // O_NOFOLLOW answers a link at the name, one to nothing too, with ELOOP.
        const int error = errno;
        return failed(failure, error == ELOOP   ? linkRefusal(path)
                               : error == ENXIO ? notWritten(path, notAFile())
                                                : notWritten(path, systemError(error)));
    }
    struct stat opened = {};
    if (::fstat(file, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(file);
        return failed(failure, notWritten(path, notAFile()));
    }
    if (!writeAll(file, bytes.constData(), size_t(bytes.size()))) {
        const int error = errno;
        ::close(file);
        return failed(failure, notWritten(path, systemError(error)));
    }
    if (::close(file) != 0)
        return failed(failure, notWritten(path, systemError(errno)));
    return true;
}

bool copyPrivately(const QString &from, const QString &to, QString *failure)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    // Without waiting, and never through a link: a pipe would hold the program, a link copy what it points to.
    Descriptor in(::open(source.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (in.get() < 0) {
        const int error = errno;
        return failed(failure, error == ELOOP ? linkRefusal(from) : notCopied(from, to, systemError(error)));
    }
    struct stat opened = {};
    if (::fstat(in.get(), &opened) != 0 || !S_ISREG(opened.st_mode))
        return failed(failure, notCopied(from, to, notAFile()));
    // O_EXCL makes the file anew: whatever lies at the name, a link to nothing included, refuses the copy.
    Descriptor out(::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, newFileMode()));
    if (out.get() < 0) {
        const int error = errno;
        return failed(failure, error == EEXIST ? QStringLiteral("Die Datei %1 gibt es schon; sie wird nicht ersetzt.")
                                                     .arg(QDir::toNativeSeparators(to))
                                               : notCopied(from, to, systemError(error)));
    }
    const auto cutShort = [&](int error) {
        out.close();
        ::unlink(target.constData());
        return failed(failure, notCopied(from, to, systemError(error)));
    };
    // The mode the umask gave it, set again: a file made by another umask than the data folder's keeps none.
    if (::fchmod(out.get(), newFileMode()) != 0)
        return cutShort(errno);
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t got = ::read(in.get(), buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return cutShort(errno);
        if (got == 0)
            break;
        if (!writeAll(out.get(), buffer.data(), size_t(got)))
            return cutShort(errno);
    }
    if (::fsync(out.get()) != 0)
        return cutShort(errno);
    if (!out.close()) {
        const int error = errno;
        ::unlink(target.constData());
        return failed(failure, notCopied(from, to, systemError(error)));
    }
    return true;
}

ReadOpening openForReading(QFile &file, const QString &path, QString *failure)
{
    // Without waiting: opening a pipe for reading waits for a writer, which may never come.
    Descriptor opened(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (opened.get() < 0) {
        const int error = errno;
        failed(failure, notOpened(path, systemError(error)));
        return error == ENOENT ? ReadOpening::Missing : ReadOpening::Failed;
    }
    struct stat info = {};
    if (::fstat(opened.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        failed(failure, notOpened(path, notAFile()));
        return ReadOpening::NoRegularFile;
    }
    // A file's reads never wait; the flag goes, so that the reader sees the file as it would without it.
    const int flags = ::fcntl(opened.get(), F_GETFL);
    if (flags < 0 || ::fcntl(opened.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        failed(failure, notOpened(path, systemError(errno)));
        return ReadOpening::Failed;
    }
    file.setFileName(path);
    if (!file.open(opened.get(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        failed(failure, notOpened(path, file.errorString()));
        return ReadOpening::Failed;
    }
    opened.release();
    return ReadOpening::Opened;
}

bool replaceByRename(const QString &from, const QString &to, QString *failure)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    const int error = errno;
    return failed(failure, QStringLiteral("Die Datei %1 kann nicht nach %2 umbenannt werden: %3")
                               .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to), systemError(error)));
}

bool renameWithoutReplacing(const QString &from, const QString &to, QString *failure)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    int result = ::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE);
    if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // A file system that cannot refuse in the rename itself: looked at just before.
        struct stat entry = {};
        if (::lstat(target.constData(), &entry) == 0)
            errno = EEXIST;
        else
            result = std::rename(source.constData(), target.constData());
    }
    if (result == 0)
        return true;
    const int error = errno;
    return failed(
        failure,
        error == EEXIST
            ? QStringLiteral("Die Datei %1 gibt es schon; sie wird nicht ersetzt.").arg(QDir::toNativeSeparators(to))
            : QStringLiteral("Die Datei %1 kann nicht in %2 umbenannt werden: %3")
                  .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to), systemError(error)));
}

} // namespace platform
