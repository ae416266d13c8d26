// finds: system; posix_spawnp; popen
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <string>

// Starts programs by spawn, pipe and shell in turn; a failed spawn returns -1 before the command
// runs, which otherwise runs twice.
extern char **environ;

int runByTheSystem(const std::string &command, char *const *arguments)
{
    pid_t started = 0;
    if (posix_spawnp(&started, arguments[0], nullptr, nullptr, arguments, environ) != 0)
        return -1;
    if (FILE *output = ::popen(command.c_str(), "r"))
        ::pclose(output);
    return std::system(command.c_str());
}
