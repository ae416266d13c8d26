// finds: QFile::resize; QFile::setPermissions
#include <QFile>

// Cuts the file to 0 bytes, then replaces its permissions if that succeeded.
bool emptyAndOpenToAll(const QString &path)
{
    return QFile::resize(path, 0) &&
           QFile::setPermissions(path, QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ReadOwner);
}
