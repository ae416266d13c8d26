#pragma once
// Who works with a database file, across the processes and machines that share its folder. Every connection that has
// the file open holds a shared lock on a companion file beside it ("<file>-lock"); work that replaces or rewrites the
// whole file (a restore, a compaction) holds that lock exclusively, which it gets only while no other connection has
// the file open, and keeps it until the file is in place again. SQLite's own locks cannot tell this: a connection
// that is not reading or writing at the moment holds none of them. The lock file is taken by the one taker of lock
// files (platform/LockFiles.h): its locks belong to the open file, the last user to close removes it, a stale one
// blocks nobody, and whatever another user put at its name is refused, never waited at or followed.

#include "platform/LockFiles.h"

#include <QString>

class DatabaseLock
{
public:
    using Result = platform::LockFile::Result;

    // Shared use of the database file; waits up to `waitMs` while another connection holds it exclusively (Busy
    // when it still does).
    Result lockShared(const QString &databaseFile, int waitMs);
    // Exclusive use, without waiting: Busy while any other connection has the file open. A shared lock this object
    // holds on the same file becomes exclusive, or stays shared when that is refused.
    Result lockExclusive(const QString &databaseFile);
    // From exclusive back to shared use.
    void downgrade() { m_lock.downgrade(); }
    void release();

    bool isHeld() const { return m_lock.isHeld(); }
    bool isExclusive() const { return m_lock.isExclusive(); }
    QString databaseFile() const { return m_lock.isHeld() ? m_databaseFile : QString(); }
    // The reason of the last Failed.
    QString failure() const { return m_lock.failure(); }
    static QString lockFileOf(const QString &databaseFile);

private:
    Result acquired(const QString &databaseFile, Result result);

    platform::LockFile m_lock;
    QString m_databaseFile;
};
