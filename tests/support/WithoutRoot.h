#pragma once
// Root writes to any file, so a test of write-protected files runs its work in a child process that gives up root
// first (to the user "nobody").

#include <QFile>
#include <QString>

#include <functional>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

// The work's result (0 to 76, bits of failures say the tests), or nothing when the child could not give up root, so
// that `writeProtected` stays writable for it: the test is then to be skipped.
inline std::optional<int> runWithoutRoot(const QString &writeProtected, const std::function<int()> &work)
{
    constexpr int cannotDropRoot = 77;
    const pid_t child = fork();
    if (child == -1)
        return -1;
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(cannotDropRoot);
        QFile probe(writeProtected);
        if (probe.open(QIODevice::ReadWrite))
            _exit(cannotDropRoot);
        _exit(work());
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    if (WEXITSTATUS(status) == cannotDropRoot)
        return std::nullopt;
    return WEXITSTATUS(status);
}
