// Reading, devices that are no files, and a lock file taken without following a link are allowed.
#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QTemporaryFile>

#include <fcntl.h>

class Report
{
public:
    void open(const QString &settings);
};

QByteArray read(const QString &path, Report &report, const QString &settings, QProcess &process)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QTemporaryFile scratch;
    scratch.open();
    const int lock = ::open("club.lock", O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0660);
    report.open(settings);
    process.setStandardOutputFile(QProcess::nullDevice());
    return file.readAll() + QByteArray::number(lock);
}
