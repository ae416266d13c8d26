// finds: std::filesystem::remove_all; std::filesystem::create_directories
#include <filesystem>
#include <string>
#include <system_error>

namespace files = std::filesystem;

// Failures land in an error_code instead of an exception; the result tells of the making, not the
// clearing.
bool clearAndMakeAgain(const std::string &folder)
{
    std::error_code failed;
    files::remove_all(folder, failed);
    return files::create_directories(folder, failed);
}
