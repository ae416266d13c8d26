// The system's copying calls copy as much as the source holds.
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/sendfile.h>
#include <unistd.h>

void takeBack(int in, int out, size_t size)
{
    ::copy_file_range(in, nullptr, out, nullptr, size, 0);
    sendfile(out, in, nullptr, size);
    ioctl(out, FICLONE, in);
}
