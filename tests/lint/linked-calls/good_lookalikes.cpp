// What reaches no file by its name, or no file at all: asked about, listed, found on the path, made by Qt in the
// temporary folder, opened by a descriptor the roads gave, or a function of the program that shares a name.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>

namespace club {
int remove(int member);
int rename(int member, const char *name);
} // namespace club

qint64 lookAround(const QString &folder, int descriptor)
{
    qint64 seen = QFileInfo(folder).size() + QDir(folder).entryList().size();
    seen += QFile::exists(folder) ? 1 : 0;
    seen += QStandardPaths::findExecutable(QStringLiteral("pandoc")).size();
    QTemporaryDir scratch;
    QTemporaryFile log;
    seen += scratch.isValid() && log.open() ? 1 : 0;
    QFile given;
    seen += given.open(descriptor, QIODevice::ReadOnly, QFileDevice::DontCloseHandle) ? given.size() : 0;
    QSettings settings(QStringLiteral("Verein"), QStringLiteral("Kalvera"));
    seen += settings.value(QStringLiteral("Fenster")).toInt();
    return seen + club::remove(1) + club::rename(2, "Erika");
}
