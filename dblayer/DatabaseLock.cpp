#include "DatabaseLock.h"

#include "WaitForOthers.h"

#include <QScopeGuard>

QString DatabaseLock::lockFileOf(const QString &databaseFile)
{
    return databaseFile + QStringLiteral("-lock");
}

DatabaseLock::Result DatabaseLock::lockShared(const QString &databaseFile, int waitMs)
{
    // A wait for another user's work on the whole file shows as every wait for a held file does.
    const auto waitEnded = qScopeGuard([] { waitforothers::ended(); });
    return acquired(databaseFile, m_lock.lockShared(lockFileOf(databaseFile), waitMs, &waitforothers::pause));
}

DatabaseLock::Result DatabaseLock::lockExclusive(const QString &databaseFile)
{
    return acquired(databaseFile, m_lock.lockExclusive(lockFileOf(databaseFile)));
}

DatabaseLock::Result DatabaseLock::acquired(const QString &databaseFile, Result result)
{
    if (m_lock.isHeld())
        m_databaseFile = databaseFile;
    return result;
}

void DatabaseLock::release()
{
    m_lock.release();
    m_databaseFile.clear();
}
