// The system's calls make a folder beside the one maker.
bool made(const char *path, int parent)
{
    return ::mkdir(path, 0700) == 0 && mkdirat(parent, "2026", 0700) == 0 && mkdtemp(buffer) != nullptr;
}
