// A file made at its path without O_NOFOLLOW.
#include <fcntl.h>

int make(const char *path)
{
    return ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
}
