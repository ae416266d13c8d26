#include "members/PageToolbar.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>

namespace members {

QToolBar *pageToolbar(QWidget *parent, std::initializer_list<ToolbarButton> buttons,
                      std::function<void(const QString &key)> clicked)
{
    auto *bar = new QToolBar(parent);
    bar->setObjectName(QStringLiteral("Toolbar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const ToolbarButton &entry : buttons) {
        auto *button = new QToolButton(bar);
        const QString key = QString::fromLatin1(entry.key);
        button->setObjectName(key);
        button->setText(QString::fromUtf8(entry.text));
        button->setToolTip(QString::fromUtf8(entry.tooltip));
        bar->addWidget(button);
        QObject::connect(button, &QToolButton::clicked, bar, [clicked, key] { clicked(key.toLower()); });
    }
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
    for (QAction *action : bar->actions())
        if (QWidget *widget = bar->widgetForAction(action); widget && widget->objectName() == key)
            action->setVisible(visible);
}

} // namespace members
