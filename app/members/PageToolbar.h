#pragma once
// The small toolbar of the member screens' list pages: buttons by key ("NEW", "DEL", "PRINT", ...), each with its
// text and tooltip, named by its key so that tests find it, and one handler that gets the key in lower case.

#include <functional>
#include <initializer_list>
#include <QString>

class QToolBar;
class QToolButton;
class QWidget;

namespace members {

struct ToolbarButton
{
    const char *key;
    const char *text;
    const char *tooltip;
};

QToolBar *pageToolbar(QWidget *parent, std::initializer_list<ToolbarButton> buttons,
                      std::function<void(const QString &key)> clicked);

// A button with the command it runs.
struct ToolbarCommand
{
    ToolbarButton button;
    std::function<void()> run;
};
QToolBar *pageToolbar(QWidget *parent, std::initializer_list<ToolbarCommand> commands);
// The button of that key, nullptr when the bar has none.
QToolButton *toolbarButton(const QToolBar *bar, const QString &key);
// Shows or hides the button of that key in its bar.
void setToolbarButtonVisible(QToolBar *bar, const QString &key, bool visible);

} // namespace members
