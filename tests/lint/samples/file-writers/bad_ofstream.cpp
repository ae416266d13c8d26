// A C++ file stream writing at a path.
#include <fstream>
#include <string>

void save(const std::string &path, const std::string &text)
{
    std::ofstream out(path);
    out << text;
}
