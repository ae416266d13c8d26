#pragma once
// Root writes to any file, so a test of write-protected files runs its work in a second program (OtherUser) that
// gives up root first (to the user "nobody").

#include "OtherUser.h"

#include <QFile>
#include <QString>

#include <functional>
#include <optional>
#include <unistd.h>

// The work's result (0 to 76, bits of failures say the tests), or nothing when the program could not give up root,
// so that `writeProtected` stays writable for it: the test is then to be skipped. -1 when the program gave no answer.
inline std::optional<int> runWithoutRoot(const QString &writeProtected, const std::function<int()> &work)
{
    constexpr int cannotDropRoot = 77;
    OtherUser nobody;
    if (!nobody.start([&](const QString &) {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                return QString::number(cannotDropRoot);
            QFile probe(writeProtected);
            if (probe.open(QIODevice::ReadWrite))
                return QString::number(cannotDropRoot);
            return QString::number(work());
        }))
        return -1;
    bool answered = false;
    const int result = nobody.ask(QStringLiteral("arbeiten")).toInt(&answered);
    if (!answered)
        return -1;
    if (result == cannotDropRoot)
        return std::nullopt;
    return result;
}
