// std::filesystem removes by a path.
#include <filesystem>

bool removed(const std::filesystem::path &path)
{
    std::error_code error;
    return std::filesystem::remove(path, error) && std::filesystem::remove_all(path, error) > 0;
}
