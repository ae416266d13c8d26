// QFile::rename copies through a link to nothing at the new name.
#include <QFile>

bool move(const QString &from, const QString &to)
{
    return QFile::rename(from, to);
}
