/*
 * Adds folding by Backspace to a folder tree and reads a folder's sub-folders with a plain notice
 * on failure. The key is caught by an event filter on the tree, which folds the current node and
 * then calls back to the screen.
 */
#include "accounting/chart/FolderTree.h"

#include "fibu/masterdata/clsFIBUKONTENGRUPPEN.h"
#include "fibu/masterdata/clsFIBUKONTENGRUPPENItem.h"
#include "pattern/DataContext.h"
#include "platform/MessageBoxes.h"
#include "platform/WholeWidget.h"

#include <QKeyEvent>
#include <QTreeWidget>

namespace accounting::chart {

namespace {

// The filter is a child of the tree it watches, so Qt deletes it together with the tree and nobody
// else may.
class BackspaceFolds : public QObject
{
public:
    BackspaceFolds(QTreeWidget &tree, std::function<void()> folded)
        : QObject(&tree), m_tree(tree), m_folded(std::move(folded))
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyRelease || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Backspace)
            return QObject::eventFilter(watched, event);
        // The tree may no longer be available and may have no current node; in both cases nothing
        // is folded and the callback is not run. Otherwise it runs even if the node was folded
        // already. The event is passed on afterwards, so the tree still gets the key.
        if (QTreeWidget *tree = m_tree.get(); tree && tree->currentItem()) {
            tree->currentItem()->setExpanded(false);
            m_folded();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    platform::WholeWidget<QTreeWidget> m_tree;
    std::function<void()> m_folded;
};

} // namespace

void foldOnBackspace(QTreeWidget &tree, std::function<void()> folded)
{
    // Each call installs a further filter, so call it once per tree; otherwise the callback runs
    // once for each filter.
    tree.installEventFilter(new BackspaceFolds(tree, std::move(folded)));
}

std::shared_ptr<clsFIBUKONTENGRUPPEN> subFoldersOf(clsFIBUKONTENGRUPPENItem &folder)
{
    // Must be opened before the sub-folders are read, as failed() is asked about that reading. A
    // collection that is there but whose reading failed is refused as well.
    const pattern::ErrorScope reading(folder.context());
    std::shared_ptr<clsFIBUKONTENGRUPPEN> children = folder.Kontengruppen();
    if (children && !reading.failed())
        return children;
    platform::MsgBox(QStringLiteral("Fehler beim Einlesen der Daten"), platform::vbInformation, platform::noticeTitle);
    return nullptr;
}

} // namespace accounting::chart
