// The one maker, and what only looks like making a folder: removing one, a name, a comment (QDir().mkpath(folder)),
// a scratch folder in the temporary folder.
#include "platform/MakeFolders.h"

#include <QDir>
#include <QTemporaryDir>

bool made(const QString &club, const QString &folder)
{
    QDir(folder).rmdir(folder);
    const QString mkpathText = QStringLiteral("mkpath");
    const QTemporaryDir scratch;
    return platform::makeFolders(club, folder) && platform::makeNewFolder(club, folder) &&
           platform::makeClubFolder(club, folder) && scratch.isValid();
}
