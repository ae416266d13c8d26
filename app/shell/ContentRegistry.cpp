#include "shell/ContentRegistry.h"

#include "shell/conTODAY.h"
#include "tavoro/core/clsPROGRAMMEItem.h"

#include <map>

namespace shell {

namespace {

std::map<QString, ContentFactory> &registeredContents()
{
    // The start page belongs to the frame; every other content is registered by the program that links it.
    static std::map<QString, ContentFactory> contents = {
        {QStringLiteral("TAVORO.CONTODAY"), [] { return new conTODAY; }},
    };
    return contents;
}

} // namespace

ContentFactory registerContent(const QString &progId, ContentFactory factory)
{
    auto &contents = registeredContents();
    const QString key = progId.trimmed().toUpper();
    ContentFactory previous;
    if (const auto found = contents.find(key); found != contents.end()) {
        previous = std::move(found->second);
        contents.erase(found);
    }
    if (factory)
        contents.emplace(key, std::move(factory));
    return previous;
}

ContentControl *createContent(const QString &progId)
{
    const auto &contents = registeredContents();
    const auto found = contents.find(progId.trimmed().toUpper());
    return found == contents.end() ? nullptr : found->second();
}

bool hasContent(const QString &progId)
{
    return registeredContents().count(progId.trimmed().toUpper()) > 0;
}

bool offersProgram(const clsPROGRAMMEItem &program)
{
    return program.KZVISIBLE() && hasContent(program.PROGID());
}

} // namespace shell
