#pragma once
// A second program in a test: the test's program file started again as a process of its own, which runs the same
// test from its start up to the point where the test started it, and there takes over as the other program
// (OtherUser.h is the usual way in). While it runs up to that point the test waits, and its shared folders
// (SharedFolder.h) and its machine's home, settings and data folder (TestMain.cpp) stand aside: the second program
// makes its own at the same paths, with what the test made in them. At the point the test's are put back in place
// of the second program's, and from then on both work in the same folders under the same paths and talk in lines
// over a socket. What the test had open there stays open in the second program on its own files, gone by then: its
// commands open anew what they use. Second programs the test started before are played from the lines the test
// heard of them; a program started again (after kill or end) takes over where the test started it first.
// Every wait of one side for the other ends after a bound, with a message that names what was awaited.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <sys/types.h>

class SecondProgram
{
public:
    SecondProgram() = default;
    ~SecondProgram() { kill(); }
    SecondProgram(const SecondProgram &) = delete;
    SecondProgram &operator=(const SecondProgram &) = delete;

    // Reaches this point of the test: in the test's process, starts the second program and waits until it has taken
    // over; false, with the test failed and the program's output shown, when it did not. `startedFirst` is the
    // point at which the test started the same program before (0 for a new one). In the second program, true;
    // isTheProgram() tells whether this is the point where it takes over.
    bool start(int startedFirst);
    // Starts the program under `command` (its program found on the path, then its arguments), before start().
    void wrapIn(const QStringList &command) { m_wrapper = command; }
    // The point of the test this start was (1 for the first start of a second program in the test).
    int point() const { return m_point; }
    bool isTheProgram() const { return m_role == Role::Program; }
    bool running() const { return m_role == Role::Test || m_role == Role::Played; }

    // One line to the other side (a line break in it becomes a space).
    void tell(const QString &line);
    // The other side's next line; a null string when it has gone or said nothing within the bound (then, in the
    // test's process, the test fails with a message).
    QString nextLine();
    // The test's side: waits until the program has ended by itself (after its last command), at most the bound;
    // then ends it as kill() does.
    void waitForEnd();
    // The test's side: ends the program at once, as a crash or a power cut would; it closes nothing.
    void kill();
    // The second program's end, after its last answer: it leaves everything as it is.
    [[noreturn]] static void leave();

private:
    enum class Role { Idle, Test, Played, Program };

    bool spawn(int takeOverAt, int madeBefore);
    QString readLine(int seconds, const QString &awaited);
    QString failure(const QString &what) const;
    void finish();

    Role m_role = Role::Idle;
    int m_point = 0;
    pid_t m_pid = -1;
    int m_socket = -1;
    QByteArray m_buffer;
    QString m_lastTold;
    QStringList m_played;
    QStringList m_wrapper;
    std::unique_ptr<QTemporaryDir> m_own;
};

namespace secondprogram {
// Whether this process is a second program, running a test up to its point.
bool isSecondProgram();
// Called once by the test start: the folder of the test's machine, and the count of points per test.
void attach(const QString &machineFolder);
} // namespace secondprogram
