// kalvera_test_machine PROGRAM [ARGUMENTS...]: runs a program the tests run that has no test start of its own (a
// benchmark's smoke run, a fuzz target) on a test machine (TestMachine.h), and ends with its exit status once it has
// ended and the machine's folder is gone. A signal that ends this program is passed on to the program first.
#include "TestMachine.h"

#include <QDir>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

namespace {

volatile sig_atomic_t g_program = 0;

void passOn(int signal)
{
    if (g_program > 0)
        ::kill(pid_t(g_program), signal);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "Aufruf: kalvera_test_machine PROGRAMM [ARGUMENTE...]\n");
        return 2;
    }
    QTemporaryDir own(QDir::tempPath() + QStringLiteral("/kt-XXXXXX"));
    if (!settleTheMachine(own)) {
        std::fprintf(stderr, "The test's own folder in %s cannot be made.\n", qPrintable(QDir::tempPath()));
        return 1;
    }
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        std::signal(signal, passOn);
    pid_t program = -1;
    const int spawned = ::posix_spawn(&program, argv[1], nullptr, nullptr, argv + 1, environ);
    if (spawned != 0) {
        std::fprintf(stderr, "%s cannot be started: %s\n", argv[1], std::strerror(spawned));
        return 127;
    }
    g_program = program;
    int status = 0;
    while (::waitpid(program, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
