// The system's calls make a folder beside the one maker.
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>

bool made(const char *path, int parent, char *buffer)
{
    return ::mkdir(path, 0700) == 0 && mkdirat(parent, "2026", 0700) == 0 && mkdtemp(buffer) != nullptr;
}
