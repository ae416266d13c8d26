// finds: QSaveFile::QSaveFile; QFile::QFile; QFile::open
#include <QFile>
#include <QSaveFile>

// QSaveFile writes to a temporary file that commit puts at path; the .kopie file is opened only
// after that succeeded.
bool writeTwice(const QString &path, const QByteArray &bytes)
{
    QSaveFile saved(path);
    const bool first = saved.open(QIODevice::WriteOnly) && saved.write(bytes) == bytes.size() && saved.commit();
    QFile again(path + QStringLiteral(".kopie"));
    return first && again.open(QIODevice::WriteOnly) && again.write(bytes) == bytes.size();
}
