// The screens of program identifiers, a map in a function's static of its own that holds one entry from the start.
#include <map>

namespace shell {
namespace {
std::map<QString, ContentFactory> &registeredContents()
{
    static std::map<QString, ContentFactory> contents = {
        {QStringLiteral("TAVORO.CONTODAY"), [] { return new conTODAY; }},
    };
    return contents;
}
} // namespace
} // namespace shell
