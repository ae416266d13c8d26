// finds: rename; QDir::rename
#include <QDir>

#include <cstdio>

// The second move needs the first; if only the second fails, the file stays at between.
bool moveTwice(const QString &from, const QString &between, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(between).constData()) == 0 &&
           QDir().rename(between, to);
}
