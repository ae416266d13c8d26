#include "DatabaseLock.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How often a waiting opener looks again.
constexpr int pollMs = 20;

enum class Kind { Shared, Exclusive, None };

// The lock of the open file itself, never of the process: a second handle of the same process must not share it,
// and closing one must not drop another's.
bool setLock(int fd, Kind kind, int *error)
{
#ifdef F_OFD_SETLK
    struct flock lock;
    std::memset(&lock, 0, sizeof lock);
    lock.l_type = kind == Kind::Shared ? F_RDLCK : kind == Kind::Exclusive ? F_WRLCK : F_UNLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 1;
    if (fcntl(fd, F_OFD_SETLK, &lock) == 0)
        return true;
#else
    const int operation = kind == Kind::Shared ? LOCK_SH : kind == Kind::Exclusive ? LOCK_EX : LOCK_UN;
    if (flock(fd, operation | LOCK_NB) == 0)
        return true;
#endif
    *error = errno;
    return false;
}

bool isBusy(int error)
{
    return error == EAGAIN || error == EACCES || error == EWOULDBLOCK;
}

// Whether the locked file is still the one under its name. The last user removes the file while it holds it
// exclusively; whoever locked the removed file in the meantime starts again on a new one.
bool stillNamed(int fd, const QByteArray &path)
{
    struct stat opened;
    struct stat named;
    return fstat(fd, &opened) == 0 && stat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

} // namespace

DatabaseLock::~DatabaseLock()
{
    release();
}

QString DatabaseLock::lockFileOf(const QString &databaseFile)
{
    return databaseFile + QStringLiteral("-lock");
}

DatabaseLock::Result DatabaseLock::lockShared(const QString &databaseFile, int waitMs)
{
    return acquire(databaseFile, false, waitMs);
}

DatabaseLock::Result DatabaseLock::lockExclusive(const QString &databaseFile)
{
    return acquire(databaseFile, true, 0);
}

DatabaseLock::Result DatabaseLock::acquire(const QString &databaseFile, bool exclusive, int waitMs)
{
    if (m_fd >= 0 && (m_databaseFile != databaseFile || m_owner != getpid()))
        release();
    const QByteArray path = QFile::encodeName(lockFileOf(databaseFile));
    const Kind kind = exclusive ? Kind::Exclusive : Kind::Shared;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const bool heldBefore = m_fd >= 0;
        if (!heldBefore) {
            // Whoever may write the club folder could put a link in the lock file's place while nobody works in
            // the club: the lock is never taken through one, and the mode of a file the program found is never
            // changed. A new lock file gets what the umask leaves of 0660: its user's alone, or its group's too in
            // a shared folder, whose members must all be able to take it.
            m_fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0660);
            if (m_fd < 0 && errno != ELOOP && !exclusive) {
                // A folder we may only read: a shared lock needs no more.
                m_fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
            }
            if (m_fd < 0) {
                m_failure = errno == ELOOP ? QStringLiteral("sie ist ein Verweis auf eine andere Datei; bitte löschen "
                                                            "Sie den Verweis")
                                           : QString::fromLocal8Bit(std::strerror(errno));
                return Result::Failed;
            }
            m_owner = getpid();
            m_databaseFile = databaseFile;
            m_exclusive = false;
        }
        int error = 0;
        if (setLock(m_fd, kind, &error)) {
            if (heldBefore || stillNamed(m_fd, path)) {
                m_exclusive = exclusive;
                return Result::Held;
            }
            closeFile();
            continue;
        }
        if (heldBefore) {
            // A shared lock that could not become exclusive stays as it was.
            if (isBusy(error))
                return Result::Busy;
            m_failure = QString::fromLocal8Bit(std::strerror(error));
            return Result::Failed;
        }
        closeFile();
        if (!isBusy(error)) {
            m_failure = QString::fromLocal8Bit(std::strerror(error));
            return Result::Failed;
        }
        if (waited.elapsed() >= waitMs)
            return Result::Busy;
        QThread::msleep(pollMs);
    }
}

void DatabaseLock::downgrade()
{
    int error = 0;
    if (isExclusive() && m_owner == getpid() && setLock(m_fd, Kind::Shared, &error))
        m_exclusive = false;
}

void DatabaseLock::release()
{
    if (m_fd < 0)
        return;
    // The last user removes the file, and only while it holds it exclusively: see stillNamed.
    const QByteArray path = QFile::encodeName(lockFileOf(m_databaseFile));
    int error = 0;
    if (m_owner == getpid() && setLock(m_fd, Kind::Exclusive, &error) && stillNamed(m_fd, path))
        ::unlink(path.constData());
    closeFile();
}

void DatabaseLock::closeFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_exclusive = false;
    m_databaseFile.clear();
}
