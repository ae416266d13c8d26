#pragma once
// What the check at the system's door (tests/door/SystemDoor.c, preloaded into every test program) found: every call
// of the program's own code that reached into a club's folder by its path instead of through the folder it holds, one
// line each, naming the call, the path and the program's functions on the way. The test program and every program it
// starts (a second program, the converter) append them to one file of the test's machine; after each test the test
// takes what was found while it ran and fails with it.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace doorfindings {

constexpr const char *variable = "KALVERA_DOOR_FINDINGS";

// Whether the door is loaded into this program.
inline bool doorLoaded()
{
    return qEnvironmentVariable("LD_PRELOAD").contains(QLatin1String("kalvera_door"));
}

// The findings made since the last take, by this program and the programs it started, and the file emptied.
inline QStringList take()
{
    const QString file = qEnvironmentVariable(variable);
    if (file.isEmpty())
        return {};
    // Renamed first: what a program finds meanwhile goes into a new file, and nothing is lost between read and empty.
    const QString taken = file + QStringLiteral(".genommen");
    if (!QFile::rename(file, taken))
        return {};
    QFile read(taken);
    QStringList lines;
    if (read.open(QIODevice::ReadOnly))
        lines = QString::fromUtf8(read.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    read.close();
    QFile::remove(taken);
    return lines;
}

// The listener that fails each test whose program made a finding; a finding after the last test fails the program.
class Listener final : public ::testing::EmptyTestEventListener
{
public:
    // The findings' file lies in the test's machine folder; the programs the test starts inherit it.
    explicit Listener(const QString &machineFolder)
    {
        if (qEnvironmentVariableIsEmpty(variable))
            qputenv(variable, QFile::encodeName(QDir(machineFolder).filePath(QStringLiteral("tuer-befunde"))));
        take();
    }

    void OnTestEnd(const ::testing::TestInfo &) override
    {
        const QStringList found = take();
        if (!found.isEmpty())
            ADD_FAILURE() << described(found);
    }
    void OnTestProgramEnd(const ::testing::UnitTest &) override
    {
        const QStringList found = take();
        if (found.isEmpty())
            return;
        std::fprintf(stderr, "%s\n", described(found).c_str());
        m_failedAfterTheTests = true;
    }

    bool failedAfterTheTests() const { return m_failedAfterTheTests; }

    static std::string described(const QStringList &found)
    {
        return "The program reached into a club's folder by its path instead of through the folder it holds:\n  " +
               found.join(QStringLiteral("\n  ")).toStdString();
    }

private:
    bool m_failedAfterTheTests = false;
};

} // namespace doorfindings
