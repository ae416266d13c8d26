#include "platform/PrivateFiles.h"

#include "platform/ClubFolder.h"
#include "platform/SystemErrors.h"
#include "platform/WorkPoints.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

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
    return systemErrorText(error);
}

// Why a write or flush of `file` failed: the system's reason in German where the call left one, Qt's text otherwise.
QString writeFailure(const QFile &file, int error)
{
    return error != 0 ? systemError(error) : file.errorString();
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

// The entry `from` of the folder open as `fromFolder` renamed to `to` in `toFolder` only where nothing lies there (the
// folders AT_FDCWD for paths); `shownFrom` and `shownTo` name them in the reason.
bool renameWithoutReplacingAt(int fromFolder, const QByteArray &from, int toFolder, const QByteArray &to,
                              const QString &shownFrom, const QString &shownTo, QString *failure)
{
    int result = ::renameat2(fromFolder, from.constData(), toFolder, to.constData(), RENAME_NOREPLACE);
    if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // A file system that cannot refuse in the rename itself: looked at just before.
        struct stat entry = {};
        if (::fstatat(toFolder, to.constData(), &entry, AT_SYMLINK_NOFOLLOW) == 0)
            errno = EEXIST;
        else
            result = ::renameat(fromFolder, from.constData(), toFolder, to.constData());
    }
    if (result == 0)
        return true;
    const int error = errno;
    return failed(failure, error == EEXIST ? QStringLiteral("Die Datei %1 gibt es schon; sie wird nicht ersetzt.")
                                                 .arg(QDir::toNativeSeparators(shownTo))
                                           : QStringLiteral("Die Datei %1 kann nicht in %2 umbenannt werden: %3")
                                                 .arg(QDir::toNativeSeparators(shownFrom),
                                                      QDir::toNativeSeparators(shownTo), systemError(error)));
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

ReplacingFile::ReplacingFile(const QString &path) : m_path(path), m_name(QFile::encodeName(QFileInfo(path).fileName()))
{}

ReplacingFile::ReplacingFile(const HeldFolder &folder, const QString &name)
    : m_path(folder.filePath(name)), m_folder(folder.isHeld() ? ::fcntl(folder.descriptor(), F_DUPFD_CLOEXEC, 0) : -1),
      m_name(QFile::encodeName(name))
{}

ReplacingFile::~ReplacingFile()
{
    // A file never committed goes.
    if (m_file) {
        m_file.reset();
        ::unlinkat(m_folder, m_temporary.constData(), 0);
    }
    if (m_folder >= 0)
        ::close(m_folder);
}

bool ReplacingFile::open()
{
    if (m_file)
        return true;
    if (m_folder < 0 && m_path.isEmpty()) {
        m_error = systemError(EBADF);
        return false;
    }
    if (m_folder < 0) {
        // In a club's folder held for the session, the folder the file lies in is held from the club's as held.
        HeldFolder inClub;
        QString name;
        switch (fileInHeldClub(m_path, inClub, name, &m_error)) {
        case ClubPlace::Refused:
            return false;
        case ClubPlace::Held:
            m_folder = ::fcntl(inClub.descriptor(), F_DUPFD_CLOEXEC, 0);
            if (m_folder < 0) {
                m_error = systemError(errno);
                return false;
            }
            break;
        case ClubPlace::Outside:
            break;
        }
    }
    if (m_folder < 0) {
        // The folder the path names now: the temporary file and the rename stay in it.
        m_folder =
            ::open(QFile::encodeName(QFileInfo(m_path).absolutePath()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (m_folder < 0) {
            m_error = systemError(errno);
            return false;
        }
    }
    if (m_name.isEmpty() || m_name.contains('/')) {
        m_error = systemError(EINVAL);
        return false;
    }
    struct stat place = {};
    if (::fstatat(m_folder, m_name.constData(), &place, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISLNK(place.st_mode) &&
        ::faccessat(m_folder, m_name.constData(), W_OK, 0) != 0) {
        m_error = QStringLiteral("Die Datei ist schreibgeschützt.");
        return false;
    }
    // Made anew with a name of its own (never opened through a link), beside its place, so that the rename stays
    // within one folder.
    for (int attempt = 0; attempt < 100 && !m_file; ++attempt) {
        const QByteArray temporary =
            '.' + m_name + '.' + QByteArray::number(QRandomGenerator::global()->generate64(), 36).right(8);
        const int fd =
            ::openat(m_folder, temporary.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            m_error = systemError(errno);
            return false;
        }
        if (::fchmod(fd, newFileMode()) != 0) {
            m_error = systemError(errno);
            ::close(fd);
            ::unlinkat(m_folder, temporary.constData(), 0);
            return false;
        }
        auto file = std::make_unique<QFile>();
        if (!file->open(fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle)) {
            m_error = file->errorString();
            ::close(fd);
            ::unlinkat(m_folder, temporary.constData(), 0);
            return false;
        }
        m_temporary = temporary;
        m_file = std::move(file);
    }
    if (!m_file)
        m_error = systemError(EEXIST);
    return m_file != nullptr;
}

bool ReplacingFile::nameTaken() const
{
    struct stat place = {};
    return m_folder >= 0 && ::fstatat(m_folder, m_name.constData(), &place, AT_SYMLINK_NOFOLLOW) == 0;
}

bool ReplacingFile::write(const QByteArray &bytes)
{
    if (!m_file)
        return false;
    errno = 0;
    if (m_file->write(bytes) == bytes.size())
        return true;
    m_error = writeFailure(*m_file, errno);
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
    errno = 0;
    if (!m_file->flush() || ::fsync(m_file->handle()) != 0) {
        m_error = writeFailure(*m_file, errno);
        return false;
    }
    atWorkPoint(QStringLiteral("file written beside its place"));
    // rename replaces the name itself, a link too, and never what a link points to.
    if (!replacing) {
        QString failure;
        const QString temporary = QDir(QFileInfo(m_path).path()).filePath(QFile::decodeName(m_temporary));
        if (!renameWithoutReplacingAt(m_folder, m_temporary, m_folder, m_name, temporary, m_path, &failure)) {
            m_error = failure;
            return false;
        }
    } else if (::renameat(m_folder, m_temporary.constData(), m_folder, m_name.constData()) != 0) {
        m_error = systemError(errno);
        return false;
    }
    m_file.reset();
    m_temporary.clear();
    return true;
}

bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *failure)
{
    ReplacingFile file(path);
    if (file.open() && file.write(bytes) && file.commit())
        return true;
    return failed(failure, notWritten(path, file.errorString()));
}

bool writeWholeFile(const HeldFolder &folder, const QString &name, const QByteArray &bytes, QString *failure)
{
    ReplacingFile file(folder, name);
    if (file.open() && file.write(bytes) && file.commit())
        return true;
    return failed(failure, notWritten(folder.filePath(name), file.errorString()));
}

QString linkRefusal(const QString &path)
{
    return QStringLiteral("Die Datei %1 ist ein Verweis auf eine andere Datei; das Programm liest und schreibt sie "
                          "nicht. Bitte löschen Sie den Verweis.")
        .arg(QDir::toNativeSeparators(path));
}

bool appendToFile(const QString &path, const QByteArray &bytes, QString *failure)
{
    // In a club's folder held for the session, in the folder held from the club's.
    HeldFolder inClub;
    QString name;
    QString refusal;
    const ClubPlace place = fileInHeldClub(path, inClub, name, &refusal);
    if (place == ClubPlace::Refused)
        return failed(failure, refusal);
    // Without waiting: a pipe put at the name would otherwise hold the program until someone reads it (ENXIO).
    const int file = ::openat(place == ClubPlace::Held ? inClub.descriptor() : AT_FDCWD,
                              QFile::encodeName(place == ClubPlace::Held ? name : path).constData(),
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

namespace {

// An end of a rename: in a club's folder held for the session, its folder held from the club's and its name; else the
// path itself.
struct RenameEnd
{
    HeldFolder held;
    int folder = AT_FDCWD;
    QByteArray name;
};

bool renameEnd(const QString &path, RenameEnd &end, QString *failure)
{
    QString name;
    switch (fileInHeldClub(path, end.held, name, failure)) {
    case ClubPlace::Refused:
        return false;
    case ClubPlace::Held:
        end.folder = end.held.descriptor();
        end.name = QFile::encodeName(name);
        return true;
    case ClubPlace::Outside:
        break;
    }
    end.name = QFile::encodeName(path);
    return true;
}

} // namespace

bool replaceByRename(const QString &from, const QString &to, QString *failure)
{
    RenameEnd source;
    RenameEnd target;
    if (!renameEnd(from, source, failure) || !renameEnd(to, target, failure))
        return false;
    if (::renameat(source.folder, source.name.constData(), target.folder, target.name.constData()) == 0)
        return true;
    const int error = errno;
    return failed(failure, QStringLiteral("Die Datei %1 kann nicht nach %2 umbenannt werden: %3")
                               .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to), systemError(error)));
}

bool renameWithoutReplacing(const QString &from, const QString &to, QString *failure)
{
    RenameEnd source;
    RenameEnd target;
    if (!renameEnd(from, source, failure) || !renameEnd(to, target, failure))
        return false;
    return renameWithoutReplacingAt(source.folder, source.name, target.folder, target.name, from, to, failure);
}

bool renameWithoutReplacing(const HeldFolder &fromFolder, const QString &from, const HeldFolder &toFolder,
                            const QString &to, QString *failure)
{
    // Names of entries of the folders held, never paths through them.
    if (!fromFolder.isHeld() || !toFolder.isHeld() || from.contains(QLatin1Char('/')) || to.contains(QLatin1Char('/')))
        return failed(failure, QStringLiteral("Die Datei %1 kann nicht in %2 umbenannt werden: %3")
                                   .arg(QDir::toNativeSeparators(fromFolder.filePath(from)),
                                        QDir::toNativeSeparators(toFolder.filePath(to)), systemError(EINVAL)));
    return renameWithoutReplacingAt(fromFolder.descriptor(), QFile::encodeName(from), toFolder.descriptor(),
                                    QFile::encodeName(to), fromFolder.filePath(from), toFolder.filePath(to), failure);
}

} // namespace platform
