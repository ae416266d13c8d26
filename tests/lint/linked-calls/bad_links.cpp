// finds: symlink; QFile::link
#include <QFile>

#include <unistd.h>

// Both links point to the same target; the second is tried only if symlink returned 0.
bool pointTwice(const QString &target, const QString &first, const QString &second)
{
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(first).constData()) == 0 &&
           QFile::link(target, second);
}
