// A C file opened at its path.
void save(const char *path)
{
    FILE *file = fopen(path, "w");
    fclose(file);
}
