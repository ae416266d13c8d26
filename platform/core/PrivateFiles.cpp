#include "platform/PrivateFiles.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace platform {

namespace {

mode_t currentUmask()
{
    // The only way to read the umask is to set it; it is put back at once.
    const mode_t mask = ::umask(077);
    ::umask(mask);
    return mask;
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
    const mode_t allowed = 0666 & ~currentUmask();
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

bool makePrivate(const QString &file)
{
    return QFile::setPermissions(file, privateFilePermissions());
}

} // namespace platform
