// A file renamed by its object.
#include <QFile>

bool move(const QString &from, const QString &to)
{
    QFile file(from);
    return file.rename(to);
}
