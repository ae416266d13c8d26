/*
 * Holds the functions through which letters are written and the correspondence views are built.
 * Setters and getters meet in one registry, where a struct member picks the slot.
 */
#include "members/LetterHooks.h"

#include "platform/HookRegistry.h"

namespace members {

namespace {

struct LetterHooks
{
    LetterWriter writer;
    // Tab and side panel have the same factory type, so mixing up the two members would compile
    // and show the wrong view.
    RecordPageFactory page;
    RecordPageFactory panel;
};
using LetterHookRegistry = platform::HookRegistry<LetterHooks>;

} // namespace

void setLetterWriter(LetterWriter writer)
{
    LetterHookRegistry::install(&LetterHooks::writer, std::move(writer));
}

const LetterWriter &letterWriter()
{
    return LetterHookRegistry::installed(&LetterHooks::writer);
}

void setCorrespondencePageFactory(RecordPageFactory factory)
{
    LetterHookRegistry::install(&LetterHooks::page, std::move(factory));
}

const RecordPageFactory &correspondencePageFactory()
{
    return LetterHookRegistry::installed(&LetterHooks::page);
}

void setCorrespondencePanelFactory(RecordPageFactory factory)
{
    LetterHookRegistry::install(&LetterHooks::panel, std::move(factory));
}

const RecordPageFactory &correspondencePanelFactory()
{
    return LetterHookRegistry::installed(&LetterHooks::panel);
}

} // namespace members
