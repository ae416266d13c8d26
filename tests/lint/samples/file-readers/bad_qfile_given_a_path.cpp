// A file given its path after it was made, then handed to a stream.
#include <QFile>
#include <QTextStream>

QString firstLine(const QString &folder)
{
    QFile file;
    file.setFileName(folder + QStringLiteral("/VERSION"));
    QTextStream stream(&file);
    return stream.readLine();
}
