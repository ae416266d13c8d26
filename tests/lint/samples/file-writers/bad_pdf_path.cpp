// A PDF writer given a path.
#include <QPdfWriter>

void print(const QString &path)
{
    QPdfWriter writer(path);
}
