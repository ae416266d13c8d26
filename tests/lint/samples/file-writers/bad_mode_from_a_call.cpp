// A file opened with a mode a function chooses, which may be a writing one.
#include <QFile>

QIODevice::OpenMode modeFor(bool appending);

bool openLog(QFile &log, bool appending)
{
    return log.open(modeFor(appending));
}
