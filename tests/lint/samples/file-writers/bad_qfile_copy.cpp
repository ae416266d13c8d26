// QFile::copy keeps the source's mode and writes through a link at the name.
#include <QFile>

bool keep(const QString &from, const QString &to)
{
    return QFile::copy(from, to);
}
