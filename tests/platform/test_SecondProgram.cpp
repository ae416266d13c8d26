// Another program in a test (OtherUser, SecondProgram.h): the test's program file started again, which works in the
// test's shared folders under the test's paths, finds there what the test made before and after its start, and
// leaves them to the test; one whose run up to its start went otherwise than the test's says so, and the test's
// folders stay as they were.

#include "OtherUser.h"
#include "SharedFolder.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {

QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("(fehlt)");
}

bool writeText(const QString &path, const QString &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) >= 0;
}

TEST(SecondProgram, WorksInTheTestsFoldersUnderTheTestsPathsAndLeavesThemToTheTest)
{
    SharedFolder shared;
    ASSERT_TRUE(shared.isValid());
    ASSERT_TRUE(writeText(shared.filePath(QStringLiteral("vorher.txt")), QStringLiteral("vor dem Start")));
    OtherUser other;
    ASSERT_TRUE(other.start([&](const QString &command) {
        const QString name = command.section(QLatin1Char(' '), 1);
        if (command.startsWith(QLatin1String("lesen ")))
            return readText(shared.filePath(name));
        if (command.startsWith(QLatin1String("schreiben ")))
            return writeText(shared.filePath(name), QStringLiteral("vom anderen Programm")) ? shared.filePath(name)
                                                                                            : QStringLiteral("nicht");
        return QString::number(::getpid() == name.toLongLong() ? 0 : 1);
    }));
    EXPECT_EQ(other.ask(QStringLiteral("prozess %1").arg(::getpid())), QStringLiteral("1")) << "a process of its own";
    EXPECT_EQ(other.ask(QStringLiteral("lesen vorher.txt")), QStringLiteral("vor dem Start"));
    ASSERT_TRUE(writeText(shared.filePath(QStringLiteral("nachher.txt")), QStringLiteral("nach dem Start")));
    EXPECT_EQ(other.ask(QStringLiteral("lesen nachher.txt")), QStringLiteral("nach dem Start"));
    EXPECT_EQ(other.ask(QStringLiteral("schreiben neu.txt")), shared.filePath(QStringLiteral("neu.txt")));
    other.end();
    EXPECT_EQ(readText(shared.filePath(QStringLiteral("neu.txt"))), QStringLiteral("vom anderen Programm"));
    EXPECT_EQ(readText(shared.filePath(QStringLiteral("vorher.txt"))), QStringLiteral("vor dem Start"));
}

// Up to its start the other program makes one shared folder more than the test did: it gives up with the reason,
// and the test's folder is back with what it holds.
TEST(SecondProgram, OneWhoseRunWentOtherwiseSaysSoAndTheTestsFoldersStay)
{
    SharedFolder shared;
    ASSERT_TRUE(shared.isValid());
    ASSERT_TRUE(writeText(shared.filePath(QStringLiteral("daten.txt")), QStringLiteral("des Tests")));
    std::unique_ptr<SharedFolder> onlyThere;
    if (secondprogram::isSecondProgram())
        onlyThere = std::make_unique<SharedFolder>();
    OtherUser other;
    bool started = true;
    EXPECT_NONFATAL_FAILURE(started = other.start([](const QString &) { return QStringLiteral("da"); }),
                            "the test had made 1 shared folders at this point, the second program 2");
    EXPECT_FALSE(started);
    EXPECT_EQ(readText(shared.filePath(QStringLiteral("daten.txt"))), QStringLiteral("des Tests"));
    EXPECT_FALSE(QFileInfo::exists(shared.path() + QStringLiteral(".test")));
}

} // namespace
