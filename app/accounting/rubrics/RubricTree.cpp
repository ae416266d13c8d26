/*
 * Shows evaluation rubrics as a tree and finds the rubric object behind a node. Each node stores
 * only the rubric's ID, while m_rubrics holds the objects under that ID, so nodes and map must be
 * changed together. load empties both and then builds the tree from the top down; addRubric and
 * removeRubric keep them in step afterwards.
 */
#include "accounting/rubrics/RubricTree.h"

#include "fibu/masterdata/clsFIBUAUSWERTUNGSGRUPPEN.h"
#include "fibu/masterdata/clsFIBUAUSWERTUNGSGRUPPENItem.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyle>

namespace accounting::rubrics {

namespace {

// Kept apart from the visible text, so renaming a node does not change which rubric it stands for.
constexpr int rubricIdRole = Qt::UserRole + 1;

} // namespace

RubricTree::RubricTree(QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("TreeView"));
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // No click or key opens the label editor; editing starts only when code calls editItem, which
    // also needs the editable flag set in addNode.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void RubricTree::unload()
{
    clear();
    m_rubrics.clear();
}

void RubricTree::load(const std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> &topLevel, const Loading &loading)
{
    unload();
    if (!topLevel)
        return;
    for (const pattern::ItemPtr &entry : topLevel->items()) {
        QTreeWidgetItem *node = addNode(nullptr, std::static_pointer_cast<clsFIBUAUSWERTUNGSGRUPPENItem>(entry));
        addChildren(node, loading);
    }
}

QTreeWidgetItem *RubricTree::addNode(QTreeWidgetItem *parent,
                                     const std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPENItem> &rubric)
{
    // The node belongs to the tree from its construction, so the setters below already emit
    // itemChanged. A listener that should react only to the user's edits has to block the tree's
    // signals around loading and adding.
    auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    node->setText(0, rubric->NAME());
    node->setData(0, rubricIdRole, rubric->ID());
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    // A top-level rubric holds its tree whatever its type.
    const bool group = !parent || rubric->TYP() == RubricGroup;
    node->setIcon(0, QApplication::style()->standardIcon(group ? QStyle::SP_DirIcon : QStyle::SP_FileIcon));
    // Entering an ID again replaces the object held for it.
    m_rubrics[rubric->ID()] = rubric;
    return node;
}

// Descends into groups only, so a line never gets child nodes. The preselection is tested for
// lines alone: with preselect 12, a group with ID 12 is opened but not selected, while a line with
// ID 12 becomes the current node.
void RubricTree::addChildren(QTreeWidgetItem *node, const Loading &loading)
{
    const std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPENItem> rubric = rubricOf(node);
    const std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> children =
        rubric ? rubric->Auswertungsgruppen(loading.filtered) : nullptr;
    if (children) {
        for (const pattern::ItemPtr &entry : children->items()) {
            auto child = std::static_pointer_cast<clsFIBUAUSWERTUNGSGRUPPENItem>(entry);
            QTreeWidgetItem *childNode = addNode(node, child);
            if (child->TYP() == RubricGroup)
                addChildren(childNode, loading);
            else if (loading.preselect > 0 && child->ID() == loading.preselect)
                setCurrentItem(childNode);
        }
    }
    node->setExpanded(true);
}

std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPENItem> RubricTree::rubricOf(const QTreeWidgetItem *node) const
{
    if (!node)
        return nullptr;
    const auto found = m_rubrics.find(node->data(0, rubricIdRole).toInt());
    return found == m_rubrics.end() ? nullptr : found->second;
}

std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPENItem> RubricTree::selectedRubric() const
{
    return rubricOf(currentItem());
}

// Walks the nodes in tree order and returns the first with this ID. The cast is needed because the
// iterator takes a non-const tree.
QTreeWidgetItem *RubricTree::nodeOf(qint32 rubricId) const
{
    for (QTreeWidgetItemIterator it(const_cast<RubricTree *>(this)); *it; ++it) {
        if ((*it)->data(0, rubricIdRole).toInt() == rubricId)
            return *it;
    }
    return nullptr;
}

QTreeWidgetItem *RubricTree::addRubric(QTreeWidgetItem *parent,
                                       const std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPENItem> &rubric)
{
    QTreeWidgetItem *node = addNode(parent, rubric);
    if (parent)
        parent->setExpanded(true);
    return node;
}

// Children first, then the node itself, so no entry of the subtree is left in m_rubrics.
void RubricTree::forget(QTreeWidgetItem *node)
{
    for (int i = 0; i < node->childCount(); ++i)
        forget(node->child(i));
    m_rubrics.erase(node->data(0, rubricIdRole).toInt());
}

void RubricTree::removeRubric(QTreeWidgetItem *node)
{
    if (!node)
        return;
    // Must precede the delete, because the IDs are read from the nodes. Deleting a QTreeWidgetItem
    // also deletes its children and takes it out of the tree.
    forget(node);
    delete node;
}

} // namespace accounting::rubrics
