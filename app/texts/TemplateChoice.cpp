/*
 * Keeps the template chooser in a hook registry, where one function installs it and the other
 * calls it.
 */
#include "texts/TemplateChoice.h"

#include "platform/HookRegistry.h"

namespace texts {

namespace {

struct TemplateChoiceHooks
{
    TemplateChooser chooser;
};
using TemplateChoiceHookRegistry = platform::HookRegistry<TemplateChoiceHooks>;

} // namespace

TemplateChooser setTemplateChooser(TemplateChooser chooser)
{
    return TemplateChoiceHookRegistry::install(&TemplateChoiceHooks::chooser, std::move(chooser));
}

std::shared_ptr<clsTXDOKUMENTEItem> chooseLetterTemplate(QWidget *parent)
{
    // The empty pointer is the result without a chooser; callers cannot tell it from a cancelled
    // choice.
    return TemplateChoiceHookRegistry::callOr(&TemplateChoiceHooks::chooser, std::shared_ptr<clsTXDOKUMENTEItem>(),
                                              parent);
}

} // namespace texts
