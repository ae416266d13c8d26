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
    return commitBy(true);
}

bool ReplacingFile::commitAsNew()
{
    return commitBy(false);
}

bool ReplacingFile::commitBy(bool replacing)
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
    if (!replacing) {
        QString failure;
        if (!renameWithoutReplacing(m_file->fileName(), m_path, &failure)) {
            m_error = failure;
            return false;
        }
    } else if (std::rename(from.constData(), to.constData()) != 0) {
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
