#include "shell/ContentFrameSettings.h"

#include "shell/basisStatusbar.h"
#include "shell/basisToolbar.h"
#include "shell/fMDI.h"
#include "shell/FrameMenus.h"
#include "tavoro/core/clsApplication.h"

#include <QAction>
#include <QToolBar>

#include <algorithm>

namespace shell {

namespace {

// The frame's menu set with save disabled, print as the window can, and the toolbar buttons of those keys enabled.
// The menu entries that pass "AddNew" (the accounting's new client and new fiscal year) go with the toolbar's "NEW":
// a window that makes no record does nothing with them.
void applyContentMenu(qint16 ProgKey, std::initializer_list<const char *> enabledButtons, bool prints = false)
{
    fMDI *frame = CurrentFrame();
    if (!frame)
        return;
    frame->ApplyMainMenu(ProgKey);
    if (QAction *save = frame->MenuItem(QStringLiteral("mnuDateiSpeichern")))
        save->setEnabled(false);
    if (QAction *print = frame->MenuItem(QStringLiteral("mnuDateiDrucken")))
        print->setEnabled(prints);
    const auto enabled = [&enabledButtons](const QString &key) {
        return std::any_of(enabledButtons.begin(), enabledButtons.end(),
                           [&key](const char *name) { return key == QLatin1String(name); });
    };
    for (const MenuEntry &entry : menuEntries())
        if (entry.command && QLatin1String(entry.command) == QLatin1String("AddNew"))
            if (QAction *item = frame->MenuItem(QLatin1String(entry.control)))
                item->setEnabled(enabled(QStringLiteral("NEW")));
    auto *bar = qobject_cast<QToolBar *>(frame->Toolbar()->GetToolbar(QStringLiteral("tbarMain")));
    if (!bar)
        return;
    for (QAction *button : bar->actions()) {
        const QString key = button->objectName();
        if (key == QLatin1String("NEW") || key == QLatin1String("SAVE") || key == QLatin1String("DELETE") ||
            key == QLatin1String("PROPERTIES") || key == QLatin1String("PRINT") || key == QLatin1String("RELOAD"))
            button->setEnabled(enabled(key));
    }
}

} // namespace

void ApplyViewOnlyMenu(qint16 ProgKey)
{
    applyContentMenu(ProgKey, {"RELOAD"});
}

void ApplyPrintableViewMenu(qint16 ProgKey)
{
    applyContentMenu(ProgKey, {"PRINT", "RELOAD"});
}

void ApplyListMenu(qint16 ProgKey)
{
    applyContentMenu(ProgKey, {"NEW", "DELETE", "PROPERTIES", "PRINT", "RELOAD"}, true);
}

void ApplyAddOnlyListMenu(qint16 ProgKey)
{
    applyContentMenu(ProgKey, {"NEW", "PROPERTIES", "RELOAD"});
}

void ApplyNewOnlyMenu(qint16 ProgKey)
{
    applyContentMenu(ProgKey, {"NEW", "RELOAD"});
}

void EnableToolbarButton(const char *key, bool enabled)
{
    fMDI *frame = CurrentFrame();
    auto *bar = frame ? qobject_cast<QToolBar *>(frame->Toolbar()->GetToolbar(QStringLiteral("tbarMain"))) : nullptr;
    if (!bar)
        return;
    for (QAction *button : bar->actions())
        if (button->objectName() == QLatin1String(key))
            button->setEnabled(enabled);
}

void ApplyMemberStatusbar(clsApplication *root)
{
    fMDI *frame = CurrentFrame();
    if (!frame || !root)
        return;
    basisStatusbar *bar = frame->Statusbar();
    bar->User(root->DBUsername());
    // The database is a path, which names its file only as it is written.
    bar->Database(root->Databasename());
    bar->Mandant(QString());
    bar->Buchungsjahr(QString());
}

} // namespace shell
