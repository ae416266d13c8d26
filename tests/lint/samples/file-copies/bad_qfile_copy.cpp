// QFile::copy follows a link at the source, waits at a pipe and copies a sparse file of 40 GB whole.
#include <QFile>

bool takeBack(const QString &backup, const QString &club)
{
    return QFile::copy(backup, club);
}
