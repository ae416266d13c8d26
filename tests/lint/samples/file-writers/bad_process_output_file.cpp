// A program's output written by Qt into a file at a path, opened through a link there.
#include <QProcess>

void runJoin(QProcess &join, const QString &log)
{
    join.setStandardOutputFile(log, QIODevice::Append);
    join.setStandardErrorFile(log + QStringLiteral(".fehler"));
}
