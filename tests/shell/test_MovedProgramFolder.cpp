// A program folder copied elsewhere runs as it stands: the program finds its libraries beside itself, not in the folder
// it was built in. The loader says which file of each library it started (LD_DEBUG=libs), as the program runs.

#include "TimeBounds.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

TEST(MovedProgramFolder, AProgramCopiedElsewhereLoadsTheLibrariesOfItsCopy)
{
    const QFileInfo built(QStringLiteral(KALVERA_CONVERT));
    const QDir buildFolder = built.absoluteDir();
    QTemporaryDir moved;
    ASSERT_TRUE(moved.isValid());
    // The libraries the program links; one the tests preload into every program (the check at the system's door) is
    // loaded by the path the environment names, wherever the program lies.
    QStringList libraries = buildFolder.entryList({QStringLiteral("lib*.so*")}, QDir::Files);
    for (const QString &preloaded : qEnvironmentVariable("LD_PRELOAD").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        libraries.removeAll(QFileInfo(preloaded).fileName());
    ASSERT_FALSE(libraries.isEmpty()) << qPrintable(buildFolder.path());
    for (const QString &name : libraries + QStringList{built.fileName()})
        ASSERT_TRUE(QFile::copy(buildFolder.filePath(name), moved.filePath(name))) << qPrintable(name);
    QFile::setPermissions(moved.filePath(built.fileName()), QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("LD_LIBRARY_PATH"));
    environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("libs"));
    program.setProcessEnvironment(environment);
    program.start(moved.filePath(built.fileName()), {QStringLiteral("--list")});
    ASSERT_TRUE(program.waitForFinished(testtime::bound(30000)));
    const QString said = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_EQ(program.exitCode(), 0) << qPrintable(said);

    // "calling init: <path>" for every library the loader started.
    static const QRegularExpression started(QStringLiteral(R"(calling init: (\S+))"));
    QStringList ours;
    for (auto match = started.globalMatch(said); match.hasNext();) {
        const QFileInfo library(match.next().captured(1));
        if (libraries.contains(library.fileName()))
            ours << library.absoluteFilePath();
    }
    ASSERT_TRUE(ours.contains(QDir(moved.path()).absoluteFilePath(QStringLiteral("libZR_Tavoro.so"))))
        << qPrintable(said);
    for (const QString &library : ours)
        EXPECT_EQ(QFileInfo(library).absolutePath(), QDir(moved.path()).absolutePath())
            << qPrintable(library) << " was loaded from outside the copied program folder";
}
