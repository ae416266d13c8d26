#pragma once
// Another user of the same files in a test: a child process, forked, that works through the commands the test sends
// it one at a time and answers each with one line. The test and the child wait for each other's lines, never for a
// time. Start it before the test opens the files it shares with the child: a connection must not cross the fork.

#include <QByteArray>
#include <QString>

#include <csignal>
#include <functional>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

class OtherUser
{
public:
    // The child's answer to one command (one line). The child ends with the command "ende", or when the test ends.
    using Work = std::function<QString(const QString &command)>;

    OtherUser() = default;
    ~OtherUser() { end(); }
    OtherUser(const OtherUser &) = delete;
    OtherUser &operator=(const OtherUser &) = delete;

    // Forks the child; false when the system refused.
    bool start(const Work &work)
    {
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0)
            return false;
        m_pid = fork();
        if (m_pid < 0)
            return false;
        if (m_pid == 0) {
            ::close(ends[0]);
            m_socket = ends[1];
            for (;;) {
                const QString command = nextLine();
                if (command.isNull() || command == QLatin1String("ende"))
                    _exit(0);
                tell(work(command));
            }
        }
        ::close(ends[1]);
        m_socket = ends[0];
        return true;
    }

    // From the test: a command and its answer ("" when the child has gone).
    QString ask(const QString &command)
    {
        tell(command);
        return nextLine();
    }
    // From either side: one line to the other.
    void tell(const QString &line)
    {
        QByteArray bytes = line.toUtf8();
        bytes.replace('\n', ' ');
        bytes.append('\n');
        for (qsizetype sent = 0; sent < bytes.size();) {
            const ssize_t n = ::send(m_socket, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
            if (n <= 0)
                return;
            sent += n;
        }
    }
    // From either side: the next line of the other; a null string when it has gone.
    QString nextLine()
    {
        QByteArray line;
        char c = 0;
        for (;;) {
            const ssize_t n = ::read(m_socket, &c, 1);
            if (n <= 0)
                return QString();
            if (c == '\n')
                return QString::fromUtf8(line);
            line.append(c);
        }
    }

    // Ends the child at once, as a crash or a power cut would: it closes nothing and gives nothing back.
    void kill()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        finish();
    }
    void end()
    {
        if (m_pid <= 0)
            return;
        tell(QStringLiteral("ende"));
        finish();
    }

private:
    void finish()
    {
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
        ::close(m_socket);
        m_socket = -1;
    }

    pid_t m_pid = -1;
    int m_socket = -1;
};
