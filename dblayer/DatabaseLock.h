#pragma once
// Who works with a database file, across the processes and machines that share its folder. Every connection that has
// the file open holds a shared lock on a companion file beside it ("<file>-lock"); work that replaces or rewrites the
// whole file (a restore, a compaction) holds that lock exclusively, which it gets only while no other connection has
// the file open, and keeps it until the file is in place again. SQLite's own locks cannot tell this: a connection
// that is not reading or writing at the moment holds none of them.
//
// The locks belong to the open file (open file description locks, flock where there are none), so two connections
// of one process exclude each other as two processes do, and the system ends them with the process, also when it
// crashes. The last user to close removes the lock file; a stale one blocks nobody.

#include <QString>

#include <sys/types.h>

class DatabaseLock
{
public:
    enum class Result { Held, Busy, Failed };

    DatabaseLock() = default;
    ~DatabaseLock();
    DatabaseLock(const DatabaseLock &) = delete;
    DatabaseLock &operator=(const DatabaseLock &) = delete;

    // Shared use of the database file; waits up to `waitMs` while another connection holds it exclusively (Busy
    // when it still does).
    Result lockShared(const QString &databaseFile, int waitMs);
    // Exclusive use, without waiting: Busy while any other connection has the file open. A shared lock this object
    // holds on the same file becomes exclusive, or stays shared when that is refused.
    Result lockExclusive(const QString &databaseFile);
    // From exclusive back to shared use.
    void downgrade();
    void release();

    bool isHeld() const { return m_fd >= 0; }
    bool isExclusive() const { return m_fd >= 0 && m_exclusive; }
    QString databaseFile() const { return m_databaseFile; }
    // The reason of the last Failed.
    QString failure() const { return m_failure; }
    static QString lockFileOf(const QString &databaseFile);

private:
    Result acquire(const QString &databaseFile, bool exclusive, int waitMs);
    void closeFile();

    int m_fd = -1;
    bool m_exclusive = false;
    // A process forked from the holder shares its open lock file and must leave the lock alone.
    pid_t m_owner = 0;
    QString m_databaseFile;
    QString m_failure;
};
