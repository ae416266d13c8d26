// A QFile's own copy does the same as QFile::copy.
#include <QFile>

bool takeBack(const QString &backup, const QString &club)
{
    QFile database(backup);
    return database.copy(club);
}
