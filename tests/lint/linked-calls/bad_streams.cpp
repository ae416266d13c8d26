// finds: std::basic_ofstream; std::basic_ifstream
#include <fstream>
#include <string>

// The whole buffer is pumped across; an empty source inserts nothing, which sets failbit and gives
// false.
bool copyByStreams(const std::string &from, const std::string &to)
{
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary);
    out << in.rdbuf();
    return bool(out);
}
