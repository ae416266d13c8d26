// A C file opened for reading.
#include <cstdio>

int firstByte(const char *path)
{
    FILE *in = std::fopen(path, "rb");
    return in ? std::fgetc(in) : -1;
}
