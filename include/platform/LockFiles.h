#pragma once
// The one taker of the lock files the program keeps beside the files several programs share (a database's
// "<file>-lock", a catalogue's "<file>.lock"). The locks belong to the open file (open file description locks, flock
// where there are none): two holders in one process exclude each other as two processes do, and the system ends them
// with the process, also when it crashes. The last holder removes the file; a stale one blocks nobody.
//
// A lock file lies in a folder others of the club's group may write, under a name everybody knows. Whatever they put
// there is never waited at, followed or read: the file is opened without waiting (a named pipe), never through a link
// (a link to /dev/zero, to a file of the user's), and taken only when it is a regular file no larger than a lock file
// of the program can be (a sparse file of 40 GB is none); its content is never read. Anything else is refused, and
// the reason says what lies there.

#include <QString>

#include <sys/types.h>

namespace platform {

// A lock file beside a file several programs share, taken shared or exclusively.
class LockFile
{
public:
    enum class Result { Held, Busy, Failed };

    // The most a lock file of the program holds: those it takes itself stay empty, those of its earlier versions
    // held a process's number and its machine's name.
    static constexpr qint64 mostBytes = 1024;

    LockFile() = default;
    ~LockFile();
    LockFile(const LockFile &) = delete;
    LockFile &operator=(const LockFile &) = delete;

    // How a waiting taker passes the time between two looks (a sleep when none is given).
    using Pause = void (*)(int milliseconds);

    // Shared use of what the lock file stands for; waits up to `waitMs` while another holds it exclusively (Busy when
    // it still does), pausing with `pause`. A folder that may only be read gives a shared lock without making the file.
    Result lockShared(const QString &lockFile, int waitMs, Pause pause = nullptr);
    // Exclusive use; waits up to `waitMs` while another holds it (Busy when it still does). A shared lock this object
    // holds on the same file becomes exclusive without waiting, or stays shared when that is refused.
    Result lockExclusive(const QString &lockFile, int waitMs = 0);
    // From exclusive back to shared use.
    void downgrade();
    void release();

    bool isHeld() const { return m_fd >= 0; }
    bool isExclusive() const { return m_fd >= 0 && m_exclusive; }
    QString path() const { return m_path; }
    // Why the last Failed, as the rest of a sentence ("sie ist keine gewöhnliche Datei; …").
    QString failure() const { return m_failure; }

private:
    Result acquire(const QString &lockFile, bool exclusive, int waitMs, Pause pause);
    bool openFile(int folder, const QByteArray &name, bool exclusive);
    void closeFile();

    int m_fd = -1;
    bool m_exclusive = false;
    // A process forked from the holder shares its open lock file and must leave the lock alone.
    pid_t m_owner = 0;
    QString m_path;
    QString m_failure;
};

// The refusal of a lock file that could not be taken for the reason `failure` (LockFile::failure), naming it.
QString lockRefusal(const QString &lockFile, const QString &failure);

} // namespace platform
