#pragma once
// Another volunteer's program on the same club: this test program started again as a process of its own, running
// only the case OtherProgram.WorksOnTheClub (test_OtherProgram.cpp), which opens the club file it is given, does the
// work it is told through the program's own objects, prints what came of it and ends. The test waits for it to end.

#include <QCoreApplication>
#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

namespace otherprogram {

inline const char *clubVariable = "KALVERA_ANDERES_PROGRAMM_VEREIN";
inline const char *workVariable = "KALVERA_ANDERES_PROGRAMM_ARBEIT";
inline const char *answerMark = "ANTWORT: ";

// The other program's answer to `work` ("anschrift <address key> <street>": the address saved with another street),
// on the club in `clubFile`; empty, with a failure of the test, when the program could not be run.
inline QString run(const QString &clubFile, const QString &work)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(clubVariable), clubFile);
    environment.insert(QLatin1String(workVariable), work);
    program.setProcessEnvironment(environment);
    program.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=OtherProgram.WorksOnTheClub")});
    if (!program.waitForFinished(120000) || program.exitStatus() != QProcess::NormalExit) {
        program.kill();
        program.waitForFinished();
        ADD_FAILURE() << "the other program did not end: " << program.readAllStandardError().toStdString();
        return {};
    }
    const QString output = QString::fromUtf8(program.readAllStandardOutput());
    for (const QString &line : output.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String(answerMark)))
            return line.mid(int(qstrlen(answerMark)));
    ADD_FAILURE() << "the other program gave no answer: " << output.toStdString();
    return {};
}

} // namespace otherprogram
