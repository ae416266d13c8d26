// finds: fopen; open
#include <QByteArray>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

int firstBytes(const QByteArray &path, char *bytes, int size)
{
    // Read only, yet opened by name: a pipe waits and a device never ends, whatever the flags.
    if (FILE *file = std::fopen(path.constData(), "rb")) {
        const int read = int(std::fread(bytes, 1, size_t(size), file));
        std::fclose(file);
        return read;
    }
    const int handle = ::open(path.constData(), O_RDONLY);
    const int read = int(::read(handle, bytes, size_t(size)));
    ::close(handle);
    return read;
}
