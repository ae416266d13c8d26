// A PDF writer given a path.
void print(const QString &path)
{
    QPdfWriter writer(path);
}
