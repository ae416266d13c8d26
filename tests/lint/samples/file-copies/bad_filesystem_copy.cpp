// The copies of std::filesystem follow a link and copy without bound.
#include <filesystem>

namespace fs = std::filesystem;

void takeBack(const std::filesystem::path &backup, const std::filesystem::path &club)
{
    std::filesystem::copy(backup, club, std::filesystem::copy_options::recursive);
    fs::copy_file(backup / "TAVORO2005.mdb", club / "tavoro2005.mdb");
}
