// The second program of a test (SecondProgram.h): its start from the test's program file, its briefing, the test's
// folders standing aside while it runs up to its point, and the lines between the two.
#include "SecondProgram.h"

#include "SharedFolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

// Where the test links the platform, a second program holds its clubs again when it takes over
// (platform/ClubFolder.h). A test without it leaves the name unresolved, hence weak.
namespace platform {
[[gnu::weak]] void holdClubsAgain();
}

namespace {

// How long one side waits for a line of the other: the test for the second program's run up to its point and for
// answers; the second program for the test's next command, which may come after long work of the test.
constexpr int answerSeconds = 240;
constexpr int commandSeconds = 1800;
// How long the test waits for a program told to end, before it ends it.
constexpr int endSeconds = 60;

// The lines of the start: the second program has reached its point; the test's folders are back in place.
constexpr const char *atPointLine = "am Punkt";
constexpr const char *goOnLine = "weiter";
constexpr const char *gaveUpLine = "abgebrochen: ";

// The variable that gives a second program its briefing (a file), and the channel's number in it.
constexpr const char *briefingVariable = "KALVERA_SECOND_PROGRAM";
constexpr int channelNumber = 3;

// The names a folder of the test takes while it stands aside, and one of the second program while it is removed.
const QString asideSuffix = QStringLiteral(".test");
const QString replacedSuffix = QStringLiteral(".zweites");

// The folders of the test's machine that stand aside too (TestMain.cpp makes them, each its user's alone).
const char *const machineFolders[] = {"home", "xdg", "Daten"};

// What the test's process knows of the running test: the shared folders it made, and the second programs it
// started, each with what it heard of it and how many shared folders were made before it.
struct Started
{
    QStringList heard;
    int madeBefore = 0;
};
struct TestState
{
    int points = 0;
    QStringList made;
    std::map<int, Started> started;
};

TestState &thisTest()
{
    static TestState state;
    return state;
}

QString &machineFolder()
{
    static QString folder;
    return folder;
}

class PointsPerTest : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo &) override { thisTest() = {}; }
};

// What a second program is told at its start: its point, the paths of the test's shared folders in the order they
// were made up to it, and the lines the test heard of the second programs started before it.
struct Briefing
{
    bool present = false;
    int takeOver = 0;
    QStringList made;
    std::map<int, QStringList> heard;
};

Briefing readBriefing()
{
    Briefing briefing;
    const QString path = qEnvironmentVariable(briefingVariable);
    if (path.isEmpty())
        return briefing;
    briefing.present = true;
    // The channel is this program's alone, not the programs' it starts.
    ::fcntl(channelNumber, F_SETFD, FD_CLOEXEC);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return briefing;
    const QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
    briefing.takeOver = json.value(QStringLiteral("takeOver")).toInt();
    for (const QJsonValue &folder : json.value(QStringLiteral("made")).toArray())
        briefing.made << folder.toString();
    const QJsonObject heard = json.value(QStringLiteral("heard")).toObject();
    for (auto it = heard.begin(); it != heard.end(); ++it) {
        QStringList lines;
        for (const QJsonValue &line : it.value().toArray())
            lines << line.toString();
        briefing.heard[it.key().toInt()] = lines;
    }
    return briefing;
}

const Briefing &briefing()
{
    static const Briefing read = readBriefing();
    return read;
}

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

void sendLine(int socket, const QString &line)
{
    QByteArray bytes = line.toUtf8();
    bytes.replace('\n', ' ');
    bytes.append('\n');
    for (qsizetype sent = 0; sent < bytes.size();) {
        const ssize_t n = ::send(socket, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        sent += n;
    }
}

// The second program gives up before its point: it tells the test why, and ends.
[[noreturn]] void giveUp(const QString &why)
{
    std::fprintf(stderr, "The second program gives up: %s\n", qPrintable(why));
    sendLine(channelNumber, QLatin1String(gaveUpLine) + why);
    ::_exit(2);
}

// A folder of the test that stands aside while a second program runs up to its point; `empty` for one of the
// machine, which the second program finds empty, as a new machine's.
struct Aside
{
    QString path;
    bool empty;
};

bool waitUntilEnded(pid_t pid, int seconds)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        int status = 0;
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == pid || (ended < 0 && errno != EINTR))
            return true;
        if (timer.elapsed() > qint64(seconds) * 1000)
            return false;
        ::usleep(10000);
    }
}

// Puts the test's folders aside; false (with those moved put back) when one could not be moved.
bool putAside(const std::vector<Aside> &folders, QString *failure)
{
    for (size_t i = 0; i < folders.size(); ++i) {
        const Aside &folder = folders[i];
        const bool moved =
            ::rename(encoded(folder.path).constData(), encoded(folder.path + asideSuffix).constData()) == 0;
        if (!moved || (folder.empty && ::mkdir(encoded(folder.path).constData(), 0700) != 0)) {
            *failure = QStringLiteral("%1 could not stand aside: %2")
                           .arg(folder.path, QString::fromLocal8Bit(std::strerror(errno)));
            if (moved)
                ::rename(encoded(folder.path + asideSuffix).constData(), encoded(folder.path).constData());
            for (size_t back = 0; back < i; ++back)
                ::rename(encoded(folders[back].path + asideSuffix).constData(),
                         encoded(folders[back].path).constData());
            return false;
        }
    }
    return true;
}

// Puts the test's folders back in place of the second program's, which go.
QString putBack(const std::vector<Aside> &folders)
{
    QStringList failures;
    for (const Aside &folder : folders) {
        const QString replaced = folder.path + replacedSuffix;
        if (QFileInfo::exists(folder.path) &&
            ::rename(encoded(folder.path).constData(), encoded(replaced).constData()) != 0)
            failures << folder.path;
        if (::rename(encoded(folder.path + asideSuffix).constData(), encoded(folder.path).constData()) != 0)
            failures << folder.path + asideSuffix;
        QDir(replaced).removeRecursively();
    }
    return failures.isEmpty()
               ? QString()
               : QStringLiteral("the test's folders are not back in place: ") + failures.join(QStringLiteral(", "));
}

} // namespace

namespace secondprogram {

bool isSecondProgram()
{
    return briefing().present;
}

void attach(const QString &folder)
{
    machineFolder() = folder;
    ::testing::UnitTest::GetInstance()->listeners().Append(new PointsPerTest);
}

QString makeSharedFolder()
{
    if (isSecondProgram()) {
        // Up to its point, the second program makes the test's shared folders at the test's paths.
        const qsizetype made = thisTest().made.size();
        if (made < briefing().made.size()) {
            const QString path = briefing().made.at(made);
            thisTest().made << path;
            if (::mkdir(encoded(path).constData(), 0700) != 0)
                giveUp(QStringLiteral("the shared folder %1 cannot be made: %2")
                           .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
            return path;
        }
    }
    QTemporaryDir folder(QDir::tempPath() + QLatin1Char('/') + QCoreApplication::applicationName() +
                         QStringLiteral("-XXXXXX"));
    if (!folder.isValid())
        return QString();
    folder.setAutoRemove(false);
    thisTest().made << folder.path();
    return folder.path();
}

} // namespace secondprogram

bool SecondProgram::start(int startedFirst)
{
    if (running())
        kill();
    m_point = ++thisTest().points;
    const Briefing &b = briefing();
    if (b.present) {
        if (m_point != b.takeOver) {
            // A program the test started before this one's point: played from what the test heard of it.
            m_role = Role::Played;
            const auto heard = b.heard.find(m_point);
            m_played = heard == b.heard.end() ? QStringList() : heard->second;
            return true;
        }
        if (thisTest().made.size() != b.made.size())
            giveUp(QStringLiteral("the test had made %1 shared folders at this point, the second program %2")
                       .arg(b.made.size())
                       .arg(thisTest().made.size()));
        m_role = Role::Program;
        m_socket = channelNumber;
        sendLine(m_socket, QLatin1String(atPointLine));
        if (readLine(answerSeconds, QStringLiteral("the test's folders")) != QLatin1String(goOnLine))
            leave();
        // The clubs its run up to here held lay in its own folders, which are gone: it works in the test's now.
        if (&platform::holdClubsAgain != nullptr)
            platform::holdClubsAgain();
        return true;
    }
    const int madeBefore = startedFirst > 0 ? thisTest().started[startedFirst].madeBefore : int(thisTest().made.size());
    thisTest().started[m_point].madeBefore = madeBefore;
    return spawn(startedFirst > 0 ? startedFirst : m_point, madeBefore);
}

bool SecondProgram::spawn(int takeOverAt, int madeBefore)
{
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!test) {
        ADD_FAILURE() << "a second program starts only within a test";
        return false;
    }
    // The second program's own temporary folder, open to all as the machine's is, for a program that gives up root.
    auto own = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/zweites-XXXXXX"));
    if (!own->isValid() || ::chmod(encoded(own->path()).constData(), 01777) != 0) {
        ADD_FAILURE() << "no folder for the second program in " << qPrintable(QDir::tempPath());
        return false;
    }
    const QStringList made = thisTest().made.mid(0, madeBefore);
    QJsonObject json;
    json.insert(QStringLiteral("takeOver"), takeOverAt);
    json.insert(QStringLiteral("made"), QJsonArray::fromStringList(made));
    QJsonObject heard;
    for (const auto &[point, started] : thisTest().started)
        if (point < takeOverAt)
            heard.insert(QString::number(point), QJsonArray::fromStringList(started.heard));
    json.insert(QStringLiteral("heard"), heard);
    const QString briefingFile = QDir(own->path()).filePath(QStringLiteral("auftrag.json"));
    QFile out(briefingFile);
    if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(json).toJson()) < 0) {
        ADD_FAILURE() << "the second program's briefing cannot be written to " << qPrintable(briefingFile);
        return false;
    }
    out.close();

    // The second program's environment: the test's, without its choice of tests and their order, with a temporary
    // folder of its own.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name : environment.keys())
        if (name.startsWith(QLatin1String("GTEST_")))
            environment.remove(name);
    environment.insert(QStringLiteral("TMPDIR"), own->path());
    environment.insert(QLatin1String(briefingVariable), briefingFile);
    std::vector<QByteArray> variables;
    for (const QString &line : environment.toStringList())
        variables.push_back(line.toLocal8Bit());
    std::vector<char *> envp;
    for (QByteArray &variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    // The test's program, under the command that wraps it where there is one.
    std::vector<QByteArray> words;
    for (const QString &word : m_wrapper)
        words.push_back(word.toLocal8Bit());
    words.push_back(encoded(QCoreApplication::applicationFilePath()));
    words.push_back(QByteArrayLiteral("--gtest_filter=") + test->test_suite_name() + '.' + test->name());
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    // The test's shared folders made up to the point that are still there, and its machine's folders.
    std::vector<Aside> aside;
    for (const SharedFolder *folder : SharedFolder::alive())
        if (made.contains(folder->path()))
            aside.push_back({folder->path(), false});
    const QDir machine(machineFolder());
    for (const char *name : machineFolders) {
        const QString folder = machine.filePath(QLatin1String(name));
        // A data folder given from outside is not the machine's.
        if (QLatin1String(name) == QLatin1String("Daten") && qEnvironmentVariable("KALVERA_DATEN") != folder)
            continue;
        aside.push_back({folder, true});
    }

    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        ADD_FAILURE() << "no socket for the second program: " << std::strerror(errno);
        return false;
    }
    QString failed;
    if (!putAside(aside, &failed)) {
        ::close(ends[0]);
        ::close(ends[1]);
        ADD_FAILURE() << qPrintable(failed);
        return false;
    }
    const QByteArray output = encoded(QDir(own->path()).filePath(QStringLiteral("ausgabe.txt")));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], channelNumber);
    pid_t pid = -1;
    const int spawned = ::posix_spawnp(&pid, argv.front(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    m_socket = ends[0];
    m_own = std::move(own);
    m_buffer.clear();
    QString line;
    if (spawned == 0) {
        m_role = Role::Test;
        m_pid = pid;
        line = readLine(answerSeconds, QStringLiteral("its run up to its point"));
        if (line != QLatin1String(atPointLine)) {
            ::kill(m_pid, SIGKILL);
            waitUntilEnded(m_pid, endSeconds);
        }
    } else {
        failed = QStringLiteral("the second program did not start: ") + QString::fromLocal8Bit(std::strerror(spawned));
    }
    const QString notBack = putBack(aside);
    if (!notBack.isEmpty())
        ADD_FAILURE() << qPrintable(failure(notBack));
    if (line != QLatin1String(atPointLine)) {
        if (!failed.isEmpty() || !line.isNull())
            ADD_FAILURE() << qPrintable(failure(failed.isEmpty() ? line : failed));
        finish();
        return false;
    }
    tell(QLatin1String(goOnLine));
    return notBack.isEmpty();
}

void SecondProgram::tell(const QString &line)
{
    if (m_role == Role::Played || m_socket < 0)
        return;
    m_lastTold = line;
    sendLine(m_socket, line);
}

QString SecondProgram::nextLine()
{
    if (m_role == Role::Played) {
        if (m_played.isEmpty())
            giveUp(QStringLiteral("the test waits at point %1 for a line that the program started there had not "
                                  "said when this one was started")
                       .arg(m_point));
        return m_played.takeFirst();
    }
    if (m_socket < 0)
        return QString();
    if (m_role == Role::Program)
        return readLine(commandSeconds, QStringLiteral("the test's next command"));
    const QString line = readLine(answerSeconds, QStringLiteral("the answer to \"%1\"").arg(m_lastTold));
    if (!line.isNull())
        thisTest().started[m_point].heard << line;
    return line;
}

QString SecondProgram::readLine(int seconds, const QString &awaited)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        const qsizetype end = m_buffer.indexOf('\n');
        if (end >= 0) {
            const QString line = QString::fromUtf8(m_buffer.left(end));
            m_buffer.remove(0, end + 1);
            return line;
        }
        const qint64 left = qint64(seconds) * 1000 - timer.elapsed();
        pollfd wait = {m_socket, POLLIN, 0};
        const int ready = left > 0 ? ::poll(&wait, 1, int(left)) : 0;
        if (ready < 0 && errno == EINTR)
            continue;
        QString gone;
        if (ready == 0) {
            gone = QStringLiteral("no line within %1 s while waiting for %2").arg(seconds).arg(awaited);
        } else {
            char bytes[4096];
            const ssize_t n = ::read(m_socket, bytes, sizeof bytes);
            if (n < 0 && errno == EINTR)
                continue;
            if (n > 0) {
                m_buffer.append(bytes, n);
                continue;
            }
            gone = QStringLiteral("the other side ended while waiting for %1").arg(awaited);
        }
        if (m_role == Role::Program) {
            std::fprintf(stderr, "The second program ends: %s\n", qPrintable(gone));
            leave();
        }
        ADD_FAILURE() << qPrintable(failure(gone));
        return QString();
    }
}

QString SecondProgram::failure(const QString &what) const
{
    QString text = QStringLiteral("The second program (point %1): %2").arg(m_point).arg(what);
    if (m_own) {
        QFile output(QDir(m_own->path()).filePath(QStringLiteral("ausgabe.txt")));
        if (output.open(QIODevice::ReadOnly)) {
            const QStringList lines = QString::fromUtf8(output.readAll()).split(QLatin1Char('\n'));
            text += QStringLiteral("\nIts last output:\n") +
                    lines.mid(std::max<qsizetype>(0, lines.size() - 40)).join(QLatin1Char('\n'));
        }
    }
    return text;
}

void SecondProgram::waitForEnd()
{
    if (m_role != Role::Test) {
        if (m_role == Role::Played)
            m_role = Role::Idle;
        return;
    }
    if (!waitUntilEnded(m_pid, endSeconds)) {
        ADD_FAILURE() << qPrintable(
            failure(QStringLiteral("did not end within %1 s of its last command").arg(endSeconds)));
        ::kill(m_pid, SIGKILL);
        waitUntilEnded(m_pid, endSeconds);
    }
    finish();
}

void SecondProgram::kill()
{
    if (m_role != Role::Test) {
        if (m_role == Role::Played)
            m_role = Role::Idle;
        return;
    }
    ::kill(m_pid, SIGKILL);
    if (!waitUntilEnded(m_pid, endSeconds))
        ADD_FAILURE() << qPrintable(
            failure(QStringLiteral("was still there %1 s after it was killed").arg(endSeconds)));
    finish();
}

void SecondProgram::finish()
{
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
    m_pid = -1;
    m_role = Role::Idle;
    m_buffer.clear();
    m_own.reset();
}

void SecondProgram::leave()
{
    std::fflush(nullptr);
    ::_exit(0);
}
