// Qt's lock file reads what lies at its name when the lock is taken: a pipe there waits for a writer, a link to
// /dev/zero never ends, a sparse file of 40 GB is read whole.
#include <QLockFile>
#include <QString>

bool merged(const QString &catalogue)
{
    QLockFile lock(catalogue + QStringLiteral(".lock"));
    return lock.tryLock(15000);
}
