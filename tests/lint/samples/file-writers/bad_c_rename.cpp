// A file moved by the C library's rename, called without its namespace.
#include <cstdio>
#include <QByteArray>

bool keepOld(const QByteArray &from, const QByteArray &to)
{
    return rename(from.constData(), to.constData()) == 0;
}
