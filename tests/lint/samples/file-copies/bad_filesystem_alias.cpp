// A copy by std::filesystem reached through a namespace alias of another name.
#include <filesystem>

namespace stdfs = std::filesystem;

bool takeBack(const stdfs::path &backup, const stdfs::path &club)
{
    return stdfs::copy_file(backup, club, stdfs::copy_options::overwrite_existing);
}
