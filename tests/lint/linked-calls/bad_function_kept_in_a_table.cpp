// finds: unlink
#include <string>
#include <unistd.h>

// The function is taken, not called, here: its address lies in the table.
int (*const volatile removers[])(const char *) = {::unlink};

int forgetThroughTheTable(const std::string &path)
{
    return removers[0](path.c_str());
}
