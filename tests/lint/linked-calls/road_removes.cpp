// A road of the samples' table, allowed to remove: it does.
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

bool removeOnTheRoad(int folder, const QString &name)
{
    return ::unlinkat(folder, QFile::encodeName(name).constData(), 0) == 0;
}
