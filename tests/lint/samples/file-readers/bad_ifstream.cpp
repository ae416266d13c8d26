// A C++ file stream for reading.
#include <fstream>
#include <string>

std::string firstLine(const std::string &path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}
