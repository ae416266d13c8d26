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

QStringList checkedProgramEnvironment()
{
    Dl_info library = {};
    if (!dladdr(reinterpret_cast<const void *>(&watchWhereAFileIsNamed), &library) || !library.dli_fname)
        return {};
    QString preload = QString::fromLocal8Bit(library.dli_fname);
    const QString before = qEnvironmentVariable("LD_PRELOAD");
    if (!before.isEmpty())
        preload += QLatin1Char(' ') + before;
    return {QStringLiteral("LD_PRELOAD=") + preload,
            QLatin1String(findingsVariable) + QLatin1Char('=') + qEnvironmentVariable(findingsVariable)};
}

} // namespace writecheck
