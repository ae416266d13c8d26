#include "texts/TemplateChoice.h"

namespace texts {

namespace {

TemplateChooser &registeredChooser()
{
    static TemplateChooser chooser;
    return chooser;
}

} // namespace

TemplateChooser setTemplateChooser(TemplateChooser chooser)
{
    return std::exchange(registeredChooser(), std::move(chooser));
}

std::shared_ptr<clsTXDOKUMENTEItem> chooseLetterTemplate(QWidget *parent)
{
    return registeredChooser() ? registeredChooser()(parent) : nullptr;
}

} // namespace texts
