/*
 * Turns a nested folder list into a tree below one caption node and translates between tree nodes
 * and folder IDs. Filling stores the ID in the node's data; selecting and reading back use that
 * data, so the tree must be filled first. The caption node carries 0, the same answer as no
 * selection.
 */
#include "texts/FolderChoice.h"

#include "tavoro/texts/clsTXORDNER.h"

#include <QHeaderView>

namespace texts {

namespace {

constexpr int FolderIdRole = Qt::UserRole + 1;
// Folders nest a few levels deep; the limit only guards against a row that names itself as its parent.
constexpr int DeepestFolder = 32;

} // namespace

FolderChoice::FolderChoice(QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("bapiTXOrdnerTreeView"));
    setHeaderHidden(true);
    setColumnCount(1);
    setContextMenuPolicy(Qt::NoContextMenu);
}

void FolderChoice::fill(const QString &caption, const std::shared_ptr<clsTXORDNER> &folders)
{
    // Clearing comes before the null check, so a missing list leaves an empty tree and not the
    // previous folders.
    clear();
    if (!folders)
        return;
    auto *root = new QTreeWidgetItem(this, {caption});
    root->setData(0, FolderIdRole, 0);
    addFolders(root, folders, 0);
    root->setExpanded(true);
    setCurrentItem(root);
}

void FolderChoice::addFolders(QTreeWidgetItem *parent, const std::shared_ptr<clsTXORDNER> &folders, int depth)
{
    if (!folders || depth > DeepestFolder)
        return;
    for (qint32 i = 1; i <= folders->CountAll(); ++i) {
        const auto folder = folders->Item(int(i));
        if (!folder)
            continue;
        auto *node = new QTreeWidgetItem(parent, {folder->NAME()});
        node->setData(0, FolderIdRole, folder->ID());
        addFolders(node, folder->TXOrdner(), depth + 1);
    }
}

void FolderChoice::selectFolder(qint32 id)
{
    QTreeWidgetItem *root = topLevelItem(0);
    if (!root)
        return;
    QTreeWidgetItem *found = root;
    for (QTreeWidgetItemIterator it(root); *it; ++it) {
        // An ID of 0 or less, or one not in the tree, leaves the caption node chosen.
        if (id > 0 && (*it)->data(0, FolderIdRole).toInt() == id) {
            found = *it;
            break;
        }
    }
    for (QTreeWidgetItem *up = found->parent(); up; up = up->parent())
        up->setExpanded(true);
    setCurrentItem(found);
}

qint32 FolderChoice::selectedFolder() const
{
    const QTreeWidgetItem *item = currentItem();
    // An item can stay current after it is deselected, so both states are asked.
    return item && item->isSelected() ? item->data(0, FolderIdRole).toInt() : 0;
}

} // namespace texts
