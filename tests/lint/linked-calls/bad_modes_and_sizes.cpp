// finds: chmod; std::filesystem::permissions; truncate
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// Without an error_code, a failure of permissions throws; truncate runs only once chmod has set
// read and write for all.
bool openUpAndEmpty(const std::string &path, const std::string &other)
{
    std::filesystem::permissions(other, std::filesystem::perms::all);
    return ::chmod(path.c_str(), 0666) == 0 && ::truncate(path.c_str(), 0) == 0;
}
