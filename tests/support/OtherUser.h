#pragma once
// Another user of the same files in a test: a second program (SecondProgram.h), the test's program file started
// again, that works through the commands the test sends it one at a time and answers each with one line. It runs the
// test up to the start, in a machine of its own, and then works in the test's shared folders (SharedFolder.h): what
// its commands use is made before the start, in the same order on every run. A program started again after kill()
// or end() is the one of the first start. Every wait for the other side ends after a bound, with a message.

#include "SecondProgram.h"

#include <QString>
#include <QStringList>

#include <functional>

class OtherUser
{
public:
    // The other program's answer to one command (one line). It ends with the command "ende", or when the test ends.
    using Work = std::function<QString(const QString &command)>;

    OtherUser() = default;
    // The other program started under `wrapper`, a command that runs it (its program first, found on the path, then
    // its arguments; the test's program and its own arguments follow them): a tool that watches what the other
    // program asks the system (strace), or `env` with a variable of its own.
    explicit OtherUser(const QStringList &wrapper) { m_program.wrapIn(wrapper); }
    ~OtherUser() { end(); }
    OtherUser(const OtherUser &) = delete;
    OtherUser &operator=(const OtherUser &) = delete;

    // Starts the other program; false (and the test failed with the program's output) when it did not start.
    bool start(const Work &work)
    {
        if (!m_program.start(m_startedFirst))
            return false;
        if (m_startedFirst == 0)
            m_startedFirst = m_program.point();
        if (m_program.isTheProgram())
            serve(work);
        return true;
    }

    // From the test: a command and its answer ("" when the other program has gone).
    QString ask(const QString &command)
    {
        tell(command);
        return nextLine();
    }
    // From either side: one line to the other.
    void tell(const QString &line) { m_program.tell(line); }
    // From either side: the next line of the other; a null string when it has gone.
    QString nextLine() { return m_program.nextLine(); }

    // Ends the other program at once, as a crash or a power cut would: it closes nothing and gives nothing back.
    void kill() { m_program.kill(); }
    void end()
    {
        if (!m_program.running())
            return;
        tell(QStringLiteral("ende"));
        m_program.waitForEnd();
    }

private:
    [[noreturn]] void serve(const Work &work)
    {
        for (;;) {
            const QString command = nextLine();
            if (command.isNull() || command == QLatin1String("ende"))
                SecondProgram::leave();
            tell(work(command));
        }
    }

    SecondProgram m_program;
    int m_startedFirst = 0;
};
