#pragma once
// How the editor asks for the letter template of a new letter: the template chooser registers itself here, so that
// the editor does not depend on the screens that list templates. Without a chooser a new letter starts empty.

#include <functional>
#include <memory>

class clsTXDOKUMENTEItem;
class QWidget;

namespace texts {

// The chosen letter template, or nullptr when the user cancelled.
using TemplateChooser = std::function<std::shared_ptr<clsTXDOKUMENTEItem>(QWidget *parent)>;

// Registers the chooser; returns the one it replaces.
TemplateChooser setTemplateChooser(TemplateChooser chooser);
std::shared_ptr<clsTXDOKUMENTEItem> chooseLetterTemplate(QWidget *parent);

} // namespace texts
