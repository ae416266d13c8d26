#include "shell/ContentRegistry.h"

#include "platform/HookRegistry.h"
#include "shell/conTODAY.h"
#include "tavoro/core/clsPROGRAMMEItem.h"

#include <map>

namespace shell {

namespace {

struct ContentHooks
{
    // By the identifier in capitals. The start page belongs to the frame; every other content is registered by the
    // program that links it.
    std::map<QString, ContentFactory> contents = {
        {QStringLiteral("TAVORO.CONTODAY"), [] { return new conTODAY; }},
    };
};
using ContentRegistry = platform::HookRegistry<ContentHooks>;

QString contentKey(const QString &progId)
{
    return progId.trimmed().toUpper();
}

} // namespace

ContentFactory registerContent(const QString &progId, ContentFactory factory)
{
    return ContentRegistry::install(&ContentHooks::contents, contentKey(progId), std::move(factory));
}

ContentControl *createContent(const QString &progId)
{
    const ContentFactory factory = ContentRegistry::installed(&ContentHooks::contents, contentKey(progId));
    return factory ? factory() : nullptr;
}

bool hasContent(const QString &progId)
{
    return bool(ContentRegistry::installed(&ContentHooks::contents, contentKey(progId)));
}

bool offersProgram(const clsPROGRAMMEItem &program)
{
    return program.KZVISIBLE() && hasContent(program.PROGID());
}

} // namespace shell
