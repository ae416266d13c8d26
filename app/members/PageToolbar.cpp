/*
 * Builds text-only toolbars in two forms that share the same helpers: one sends every click with
 * the button's key to a common handler, the other gives each button its own command. A button's
 * object name is its key exactly as written, and both finding and hiding a button compare against
 * that name, case included.
 */
#include "members/PageToolbar.h"

#include "platform/PlainText.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>

namespace members {

namespace {

QToolBar *pageToolbarBar(QWidget *parent)
{
    auto *bar = new QToolBar(parent);
    bar->setObjectName(QStringLiteral("Toolbar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return bar;
}

void pageToolbarAdd(QToolBar *bar, const ToolbarButton &entry, std::function<void()> run)
{
    auto *button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(entry.key));
    button->setText(QString::fromUtf8(entry.text));
    button->setToolTip(platform::plainToolTip(QString::fromUtf8(entry.tooltip)));
    bar->addWidget(button);
    // The bar is the context of the connection, so the command is no longer called once the bar is
    // destroyed.
    QObject::connect(button, &QToolButton::clicked, bar, std::move(run));
}

} // namespace

QToolBar *pageToolbar(QWidget *parent, std::initializer_list<ToolbarButton> buttons,
                      std::function<void(const QString &key)> clicked)
{
    QToolBar *bar = pageToolbarBar(parent);
    for (const ToolbarButton &entry : buttons) {
        // A button "NEW" reports "new" to the handler, but toolbarButton still has to be asked for
        // "NEW". The lambda holds copies, since the list of entries is gone by the time of a
        // click.
        const QString key = QString::fromLatin1(entry.key).toLower();
        pageToolbarAdd(bar, entry, [clicked, key] { clicked(key); });
    }
    return bar;
}

QToolBar *pageToolbar(QWidget *parent, std::initializer_list<ToolbarCommand> commands)
{
    QToolBar *bar = pageToolbarBar(parent);
    for (const ToolbarCommand &command : commands)
        pageToolbarAdd(bar, command.button, command.run);
    return bar;
}

QToolButton *toolbarButton(const QToolBar *bar, const QString &key)
{
    return bar ? bar->findChild<QToolButton *>(key) : nullptr;
}

void setToolbarButtonVisible(QToolBar *bar, const QString &key, bool visible)
{
    if (!bar)
        return;
    // A widget in a QToolBar is shown and hidden through the action that wraps it, not through the
    // widget's own visibility, hence the search by action.
    for (QAction *action : bar->actions())
        if (QWidget *widget = bar->widgetForAction(action); widget && widget->objectName() == key)
            action->setVisible(visible);
}

} // namespace members
