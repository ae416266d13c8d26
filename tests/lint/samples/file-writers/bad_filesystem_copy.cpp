// A copy by std::filesystem writes through a link at the name.
#include <filesystem>
#include <string>

void keep(const std::string &from, const std::string &to)
{
    std::filesystem::copy_file(from, to);
}
