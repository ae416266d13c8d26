#include "platform/LockFiles.h"

#include "platform/ClubFolder.h"

#include "platform/ReadFiles.h"
#include "platform/SystemErrors.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// How often a waiting taker looks again.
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

// Whether the locked file is still the one under its name. The last holder removes the file while it holds it
// exclusively; whoever locked the removed file in the meantime starts again on a new one.
bool stillNamed(int fd, int folder, const QByteArray &name)
{
    struct stat opened;
    struct stat named;
    return fstat(fd, &opened) == 0 && fstatat(folder, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// Where a lock file lies: in a club's folder held for the session, its folder held from the club's, each level opened
// without following a link, and its name; else its path.
struct LockPlace
{
    HeldFolder held;
    int folder = AT_FDCWD;
    QByteArray name;
};

bool lockPlace(const QString &lockFile, LockPlace &place, QString *failure)
{
    QString name;
    switch (fileInHeldClub(lockFile, place.held, name, failure)) {
    case ClubPlace::Refused:
        return false;
    case ClubPlace::Held:
        place.folder = place.held.descriptor();
        place.name = QFile::encodeName(name);
        return true;
    case ClubPlace::Outside:
        break;
    }
    place.name = QFile::encodeName(lockFile);
    return true;
}

QString lockErrorText(int error)
{
    return systemErrorText(error);
}

} // namespace

QString lockRefusal(const QString &lockFile, const QString &failure)
{
    return QStringLiteral("Die Datei %1 kann nicht gesperrt werden (%2).")
        .arg(QDir::toNativeSeparators(lockFile), failure);
}

LockFile::~LockFile()
{
    release();
}

LockFile::Result LockFile::lockShared(const QString &lockFile, int waitMs, Pause pause)
{
    return acquire(lockFile, false, waitMs, pause);
}

LockFile::Result LockFile::lockExclusive(const QString &lockFile, int waitMs)
{
    return acquire(lockFile, true, waitMs, nullptr);
}

bool LockFile::openFile(int folder, const QByteArray &path, bool exclusive)
{
    // Never waiting at a named pipe, never through a link (O_NOFOLLOW answers one, one to nothing too, with ELOOP).
    // A new lock file gets what the umask leaves of 0660: its user's alone, or its group's too in a shared folder,
    // whose members must all be able to take it; the mode of a file found there is never changed.
    m_fd = ::openat(folder, path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0660);
    if (m_fd < 0 && errno != ELOOP && !exclusive) {
        // A folder we may only read: a shared lock needs no more.
        m_fd = ::openat(folder, path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    }
    if (m_fd < 0) {
        m_failure = errno == ELOOP
                        ? QStringLiteral("sie ist ein Verweis auf eine andere Datei; bitte löschen Sie den Verweis")
                        : lockErrorText(errno);
        return false;
    }
    struct stat info = {};
    if (::fstat(m_fd, &info) != 0)
        m_failure = lockErrorText(errno);
    else if (!S_ISREG(info.st_mode))
        m_failure = QStringLiteral("sie ist keine gewöhnliche Datei; bitte löschen Sie sie");
    else if (qint64(info.st_size) > mostBytes)
        m_failure = QStringLiteral("sie ist größer, als eine Sperrdatei des Programms sein kann (mehr als %1); bitte "
                                   "löschen Sie sie")
                        .arg(boundText(mostBytes));
    else
        return true;
    ::close(m_fd);
    m_fd = -1;
    return false;
}

LockFile::Result LockFile::acquire(const QString &lockFile, bool exclusive, int waitMs, Pause pause)
{
    if (m_fd >= 0 && (m_path != lockFile || m_owner != getpid()))
        release();
    LockPlace place;
    if (!lockPlace(lockFile, place, &m_failure))
        return Result::Failed;
    const QByteArray &path = place.name;
    const Kind kind = exclusive ? Kind::Exclusive : Kind::Shared;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const bool heldBefore = m_fd >= 0;
        if (!heldBefore) {
            if (!openFile(place.folder, path, exclusive))
                return Result::Failed;
            m_owner = getpid();
            m_path = lockFile;
            m_exclusive = false;
        }
        int error = 0;
        if (setLock(m_fd, kind, &error)) {
            if (heldBefore || stillNamed(m_fd, place.folder, path)) {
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
            m_failure = lockErrorText(error);
            return Result::Failed;
        }
        closeFile();
        if (!isBusy(error)) {
            m_failure = lockErrorText(error);
            return Result::Failed;
        }
        if (waited.elapsed() >= waitMs)
            return Result::Busy;
        if (pause)
            pause(pollMs);
        else
            QThread::msleep(pollMs);
    }
}

void LockFile::downgrade()
{
    int error = 0;
    if (isExclusive() && m_owner == getpid() && setLock(m_fd, Kind::Shared, &error))
        m_exclusive = false;
}

void LockFile::release()
{
    if (m_fd < 0)
        return;
    // The last holder removes the file, and only while it holds it exclusively: see stillNamed.
    LockPlace place;
    int error = 0;
    if (m_owner == getpid() && lockPlace(m_path, place, nullptr) && setLock(m_fd, Kind::Exclusive, &error) &&
        stillNamed(m_fd, place.folder, place.name))
        ::unlinkat(place.folder, place.name.constData(), 0);
    closeFile();
}

void LockFile::closeFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_exclusive = false;
    m_path.clear();
}

} // namespace platform
