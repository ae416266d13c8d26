/*
 * Sets the frame's menus and toolbar for a list window: the view-only state goes on first, then
 * the buttons for new, delete and properties are enabled on top of it.
 */
#include "selection/ListWindowMenu.h"

#include "shell/basisToolbar.h"
#include "shell/ContentFrameSettings.h"
#include "shell/fMDI.h"

#include <QAction>
#include <QToolBar>

namespace selectionscreens {

void applyListWindowMenu(qint16 progKey)
{
    // Has to come before the loop below, which lifts three buttons out of the view-only state;
    // without a frame or main toolbar that state simply stays.
    shell::ApplyViewOnlyMenu(progKey);
    fMDI *frame = shell::CurrentFrame();
    if (!frame)
        return;
    auto *bar = qobject_cast<QToolBar *>(frame->Toolbar()->GetToolbar(QStringLiteral("tbarMain")));
    if (!bar)
        return;
    for (QAction *button : bar->actions()) {
        const QString key = button->objectName();
        if (key == QLatin1String("NEW") || key == QLatin1String("DELETE") || key == QLatin1String("PROPERTIES"))
            button->setEnabled(true);
    }
}

} // namespace selectionscreens
