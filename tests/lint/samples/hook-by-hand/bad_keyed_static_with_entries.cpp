// The screens of program identifiers, a map in a function's static of its own that holds one entry from the start.
#include <QString>
#include <QWidget>

#include <functional>
#include <map>

using ContentFactory = std::function<QWidget *()>;

namespace shell {
namespace {
std::map<QString, ContentFactory> &registeredContents()
{
    static std::map<QString, ContentFactory> contents = {
        {QStringLiteral("TAVORO.CONTODAY"), [] { return new QWidget; }},
    };
    return contents;
}
} // namespace
} // namespace shell
