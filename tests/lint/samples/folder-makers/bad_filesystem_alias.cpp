// Folders made by std::filesystem reached through a namespace alias of another name.
#include <filesystem>

namespace stdfs = std::filesystem;

bool made(const stdfs::path &club)
{
    return stdfs::create_directories(club / "EXPORT" / "Finanzamt");
}
