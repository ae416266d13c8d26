#include "FuzzTargets.h"

#include "dblayer/DatabaseFileCheck.h"

#include <QFile>
#include <QTemporaryDir>

int fuzzBackupDatabase(const uint8_t *data, size_t size)
{
    // SQLite reads a database from a file; one folder serves every input of a run.
    static const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("TAVORO2005.MDB"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();
    checkDatabaseFile(path, true);
    return 0;
}
