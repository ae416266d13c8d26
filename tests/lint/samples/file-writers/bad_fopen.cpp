// A C file opened at its path.
#include <cstdio>

void save(const char *path)
{
    FILE *file = fopen(path, "w");
    fclose(file);
}
