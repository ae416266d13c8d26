// A POSIX open for reading beside the one reader, without the check for a regular file.
#include <fcntl.h>

int opened(const char *path)
{
    return ::open(path, O_RDONLY | O_CLOEXEC);
}
