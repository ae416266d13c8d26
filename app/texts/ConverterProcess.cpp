/*
 * Runs an external program to its end, feeding it the input and handing back its output, while the
 * caller is blocked.
 */
#include "texts/ConverterProcess.h"

#include <QProcess>
#include <QStandardPaths>

namespace texts {

ConverterRun runConverter(const QString &program, const QStringList &arguments, const QByteArray &input, int timeoutMs)
{
    ConverterRun run;
    const QString found = QStandardPaths::findExecutable(program);
    if (found.isEmpty())
        return run;
    QProcess process;
    process.start(found, arguments);
    if (!process.waitForStarted(timeoutMs)) {
        run.end = ConverterEnd::NotStarted;
        return run;
    }
    process.write(input);
    // Tells the program its input is complete; one that reads to the end would otherwise wait
    // until the timeout.
    process.closeWriteChannel();
    // The timeout counts anew here: with 5000 the start and the run may take up to 5 seconds each.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        run.end = ConverterEnd::TooLate;
        return run;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        run.end = ConverterEnd::Failed;
        run.errorOutput = QString::fromUtf8(process.readAllStandardError()).trimmed();
        return run;
    }
    run.end = ConverterEnd::Done;
    run.output = process.readAllStandardOutput();
    return run;
}

} // namespace texts
