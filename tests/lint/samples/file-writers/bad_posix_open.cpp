// A file made at its path without O_NOFOLLOW.
int make(const char *path)
{
    return ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
}
