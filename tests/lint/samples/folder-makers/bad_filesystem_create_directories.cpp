// std::filesystem makes folders through a link put at a level.
#include <filesystem>

namespace fs = std::filesystem;

void made(const std::filesystem::path &folder)
{
    std::filesystem::create_directories(folder / "DASI" / "FIBU");
    fs::create_directory(folder);
}
