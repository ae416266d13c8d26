#pragma once
// A file's bytes and mode as the tests look at them, through the system rather than through the program's code.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/stat.h>

namespace testfiles {

// The bytes of the file; empty when it cannot be read.
inline QByteArray bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes the file whole; false when it cannot be written.
inline bool write(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The permission bits of the entry itself (a link's own, not its target's); 0 when there is none.
inline mode_t mode(const QString &path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

} // namespace testfiles
