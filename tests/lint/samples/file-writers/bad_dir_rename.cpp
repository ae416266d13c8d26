// A file moved by a folder made for the call.
#include <QDir>

bool keepOld(const QString &folder, const QString &name)
{
    return QDir(folder).rename(name, name + QStringLiteral(".alt"));
}
