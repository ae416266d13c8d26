// A file of the data folder is no resource because a comment names one.
#include <QDir>
#include <QFile>

QByteArray read(const QDir &club)
{
    QFile list(club.filePath(QStringLiteral("Daten.ini"))); // not ":/…"
    list.open(QIODevice::ReadOnly);
    return list.readAll();
}
