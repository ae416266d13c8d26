// A process the test starts, waited for with a raw number: under the sanitizers it runs several times slower.
#include <QProcess>

bool converted(QProcess &tool)
{
    tool.start(QStringLiteral("pandoc"), {QStringLiteral("--version")});
    return tool.waitForStarted(30000) && tool.waitForFinished(60000);
}
