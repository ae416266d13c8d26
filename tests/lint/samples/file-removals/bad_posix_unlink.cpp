// The system's removals by a path.
#include <cstdio>
#include <unistd.h>

bool removed(const char *path)
{
    return ::unlink(path) == 0 && ::rmdir(path) == 0 && std::remove(path) == 0;
}
