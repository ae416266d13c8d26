#include "platform/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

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

bool openToEveryone(const QString &folder)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(folder).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           (info.st_mode & S_IWOTH) && !(info.st_mode & S_ISVTX);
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

ReplacingFile::ReplacingFile(const QString &path) : m_path(path) {}

ReplacingFile::~ReplacingFile() = default;

bool ReplacingFile::open()
{
    const QFileInfo place(m_path);
    if (place.exists() && !place.isSymLink() && !place.isWritable()) {
        m_error = QStringLiteral("Die Datei ist schreibgeschützt.");
        return false;
    }
    // Made anew with a name of its own (never opened through a link), beside its place, so that the rename stays
    // within one folder.
    m_file = std::make_unique<QTemporaryFile>(
        QDir(place.absolutePath()).filePath(QLatin1Char('.') + place.fileName() + QStringLiteral(".XXXXXX")));
    if (!m_file->open()) {
        m_error = m_file->errorString();
        m_file.reset();
        return false;
    }
    if (!m_file->setPermissions(privateFilePermissions())) {
        m_error = m_file->errorString();
        m_file.reset();
        return false;
    }
    return true;
}

bool ReplacingFile::write(const QByteArray &bytes)
{
    if (!m_file)
        return false;
    if (m_file->write(bytes) == bytes.size())
        return true;
    m_error = m_file->errorString();
    return false;
}

bool ReplacingFile::commit()
{
    if (!m_file)
        return false;
    if (!m_file->flush() || ::fsync(m_file->handle()) != 0) {
        m_error = m_file->errorString();
        return false;
    }
    // rename replaces the name itself, a link too, and never what a link points to.
    const QByteArray from = QFile::encodeName(m_file->fileName());
    const QByteArray to = QFile::encodeName(m_path);
    if (std::rename(from.constData(), to.constData()) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    m_file->setAutoRemove(false);
    m_file.reset();
    return true;
}

} // namespace platform
