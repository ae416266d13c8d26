// A copy by std::filesystem called by its bare name after a using-declaration.
#include <filesystem>

using std::filesystem::copy_file;

bool takeBack(const std::filesystem::path &backup, const std::filesystem::path &club)
{
    return copy_file(backup, club);
}
