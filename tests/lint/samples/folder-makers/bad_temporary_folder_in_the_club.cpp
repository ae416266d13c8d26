// A scratch folder made in the club's folder: a link put at a level of its path is followed.
#include <QDir>
#include <QTemporaryDir>

QString scratch(const QDir &club)
{
    QTemporaryDir folder(club.filePath(QStringLiteral("DASI/restore-XXXXXX")));
    folder.setAutoRemove(false);
    return folder.path();
}
