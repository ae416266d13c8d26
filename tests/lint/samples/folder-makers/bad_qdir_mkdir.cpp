// QDir::mkdir makes the last level only, the levels above it followed through a link.
#include <QDir>

bool runFolder(const QDir &parent, const QString &name, QDir *dir)
{
    return parent.mkdir(name) && dir->mkdir(name) && QDir::root().mkdir(name);
}
