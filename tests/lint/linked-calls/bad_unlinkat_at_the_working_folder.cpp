// finds: unlinkat
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

// AT_FDCWD resolves a relative path from the working folder; flag 0 refuses folders.
bool forgetAtTheWorkingFolder(const QString &path)
{
    return ::unlinkat(AT_FDCWD, QFile::encodeName(path).constData(), 0) == 0;
}
