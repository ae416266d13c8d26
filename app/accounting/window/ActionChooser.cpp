/*
 * Shows a few actions as icons and hands back the key of the one chosen. The two factory functions
 * differ in their entries and in whether a double-click chooses at once. Each entry keeps its key
 * in the item's user data; cmdOK_Click copies the key of the selected item into the result, and
 * reject clears it. The caller shows the dialog, then reads Cancel() and the key, so the object
 * must outlive its closing.
 */
#include "ActionChooser.h"

#include "controls/DialogButtons.h"
#include "forms/Layout.h"

#include <QListWidget>
#include <QStyle>

namespace accounting::window {

// The keys do not follow the order shown: deleting the client is second but has the key N3.
// Callers go by the key, so entries can move while the keys stay.
ActionChooser *ActionChooser::clientActions(QWidget *parent)
{
    return new ActionChooser(parent, QStringLiteral("fFIBUMandantAuswahl"), QStringLiteral("Mandant ..."),
                             {{"N1", "Mandant wechseln"},
                              {"N3", "Mandant löschen"},
                              {"N2", "Buchungsjahr wechseln"},
                              {"N4", "Buchungsjahr löschen"}},
                             true);
}

ActionChooser *ActionChooser::newEntries(QWidget *parent)
{
    return new ActionChooser(parent, QStringLiteral("fFIBUNeuAuswahl"), QStringLiteral("Neu ..."),
                             {{"N1", "Mandant"}, {"N2", "Buchungsjahr"}}, false);
}

ActionChooser::ActionChooser(QWidget *parent, const QString &name, const QString &title,
                             std::initializer_list<Entry> entries, bool doubleClickChooses)
    : QDialog(parent), m_list(new QListWidget(this))
{
    setObjectName(name);
    setWindowTitle(title);
    // Closing must not delete the dialog, because the result is read from it afterwards. Whoever
    // called the factory function deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_list->setObjectName(QStringLiteral("ListView"));
    m_list->setViewMode(QListView::IconMode);
    m_list->setMovement(QListView::Static);
    m_list->setGridSize(QSize(180, 72));
    m_list->setWordWrap(true);
    for (const Entry &entry : entries) {
        // Clients and years have an icon each, as the list shows them.
        const bool client = QString::fromUtf8(entry.text).startsWith(QStringLiteral("Mandant"));
        // Passing the list as parent appends the item and makes the list its owner.
        auto *item = new QListWidgetItem(
            style()->standardIcon(client ? QStyle::SP_DirHomeIcon : QStyle::SP_FileDialogDetailedView),
            QString::fromUtf8(entry.text), m_list);
        item->setData(Qt::UserRole, QLatin1String(entry.key));
    }
    const DialogButtons buttons = okCancelRow(this);
    forms::column(this, {forms::wide(m_list), buttons.row});
    resize(420, 240);
    connect(buttons.ok, &QPushButton::clicked, this, &ActionChooser::cmdOK_Click);
    connect(buttons.cancel, &QPushButton::clicked, this, &ActionChooser::reject);
    if (doubleClickChooses)
        connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
            if (!item)
                return;
            // The double-clicked item is made current first, because cmdOK_Click reads the current
            // item.
            m_list->setCurrentItem(item);
            cmdOK_Click();
        });
}

void ActionChooser::cmdOK_Click()
{
    const QListWidgetItem *chosen = m_list->currentItem();
    // An item can be current without being selected, and then it does not count as chosen. OK
    // without a selection therefore gives an empty key while Cancel() is false.
    m_result = chosen && chosen->isSelected() ? chosen->data(Qt::UserRole).toString() : QString();
    m_cancel = false;
    done(Accepted);
}

// Cancel, Escape and closing the window end up here. Clearing the key keeps an earlier choice from
// showing if the dialog is used again.
void ActionChooser::reject()
{
    m_result.clear();
    m_cancel = true;
    QDialog::reject();
}

} // namespace accounting::window
