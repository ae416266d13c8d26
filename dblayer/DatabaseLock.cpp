#include "DatabaseLock.h"

QString DatabaseLock::lockFileOf(const QString &databaseFile)
{
    return databaseFile + QStringLiteral("-lock");
}

DatabaseLock::Result DatabaseLock::lockShared(const QString &databaseFile, int waitMs)
{
    return acquired(databaseFile, m_lock.lockShared(lockFileOf(databaseFile), waitMs));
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
