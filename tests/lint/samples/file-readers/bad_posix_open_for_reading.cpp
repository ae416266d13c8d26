// A POSIX open for reading beside the one reader, without the check for a regular file.
int opened(const char *path)
{
    return ::open(path, O_RDONLY | O_CLOEXEC);
}
