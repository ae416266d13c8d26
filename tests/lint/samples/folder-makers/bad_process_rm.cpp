// A client's folder removed by a process running rm, and the system's spawn removing an empty one.
#include <QProcess>

#include <spawn.h>

bool removeClient(const QString &folder)
{
    return QProcess::startDetached(QStringLiteral("/usr/bin/rm"), {QStringLiteral("-rf"), folder});
}

int removeEmpty(char *const *arguments, char *const *environment)
{
    pid_t pid = 0;
    return posix_spawnp(&pid, "rmdir", nullptr, nullptr, arguments, environment);
}
