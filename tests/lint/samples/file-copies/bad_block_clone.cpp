// A clone of a file's blocks, its request named by a constant of the program's own.
#include <linux/fs.h>
#include <sys/ioctl.h>

namespace {
constexpr unsigned long cloneBlocks = FICLONE;
}

int takeBack(int in, int out)
{
    return ioctl(out, cloneBlocks, in);
}
