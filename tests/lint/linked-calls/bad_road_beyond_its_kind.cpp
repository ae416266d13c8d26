// finds: renameat
// A road of the samples' table allowed to remove, which renames too.
#include <QFile>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

bool removeAndRename(int folder, const QString &name, const QString &to)
{
    return ::unlinkat(folder, QFile::encodeName(name).constData(), 0) == 0 &&
           ::renameat(folder, QFile::encodeName(to).constData(), folder, QFile::encodeName(name).constData()) == 0;
}
