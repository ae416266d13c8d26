// The watch in the other programs a test starts: a second program (the test's own program file, which links this
// library) and a program of the build the test starts with this library loaded ahead of its own (the conversion
// tool, checkedProgramEnvironment). Either finds the file of findings named in its environment as it loads, and
// from then on writes its findings there, where the test reads them.
#include "WriteCheck.h"

#include <dlfcn.h>
#include <QFile>

namespace writecheck {

namespace {

void appendTo(const QString &file, const QString &finding)
{
    QFile findings(file);
    // One write per line, appended: the programs of a test write into the same file.
    if (findings.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        findings.write(QString(finding).replace(QLatin1Char('\n'), QLatin1Char(' ')).toUtf8() + '\n');
}

[[gnu::constructor]] void watchWhereAFileIsNamed()
{
    const QString file = qEnvironmentVariable(findingsVariable);
    if (!file.isEmpty())
        watchWrites([file](const QString &finding) { appendTo(file, finding); });
}

} // namespace

QProcessEnvironment checkedProgramEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    Dl_info library = {};
    if (!dladdr(reinterpret_cast<const void *>(&watchWhereAFileIsNamed), &library) || !library.dli_fname)
        return environment;
    const QString before = environment.value(QStringLiteral("LD_PRELOAD"));
    environment.insert(QStringLiteral("LD_PRELOAD"), QString::fromLocal8Bit(library.dli_fname) +
                                                         (before.isEmpty() ? QString() : QLatin1Char(' ') + before));
    return environment;
}

} // namespace writecheck
