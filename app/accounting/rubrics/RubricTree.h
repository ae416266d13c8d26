#pragma once
// The tree of one kind of evaluation rubrics (profit and loss, business evaluation, budget plan, plan/actual): the
// top-level rubrics and below each its whole subtree, read at once and shown expanded. A node knows its rubric by
// the rubric's ID, so a node stays the same rubric's after others were added or removed.

#include <QTreeWidget>

#include <map>
#include <memory>

class clsFIBUAUSWERTUNGSGRUPPEN;
class clsFIBUAUSWERTUNGSGRUPPENItem;

namespace accounting::rubrics {

// The rubric's TYP: a group holds further rubrics, an evaluation line is a leaf that accounts are linked to.
constexpr qint32 RubricGroup = 1;
constexpr qint32 RubricLine = 2;

class RubricTree : public QTreeWidget
{
    Q_OBJECT
public:
    explicit RubricTree(QWidget *parent = nullptr);

    struct Loading
    {
        // Only children that exist with the same key and name in the profit-and-loss, budget and plan/actual trees.
        bool filtered = false;
        // The evaluation line below the top level to select while loading; 0 for none.
        qint32 preselect = 0;
    };
    // Shows the rubrics and their subtrees; none empties the tree.
    void load(const std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> &topLevel, const Loading &loading);
    void load(const std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> &topLevel) { load(topLevel, Loading{}); }
    void unload();

    // The rubric a node stands for; none for no node.
    std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPENItem> rubricOf(const QTreeWidgetItem *node) const;
    std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPENItem> selectedRubric() const;
    // The node of a rubric; none when the tree does not show it.
    QTreeWidgetItem *nodeOf(qint32 rubricId) const;
    // A node for a rubric added below `parent` after the tree was loaded.
    QTreeWidgetItem *addRubric(QTreeWidgetItem *parent, const std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPENItem> &rubric);
    // Takes the node and its subtree out of the tree.
    void removeRubric(QTreeWidgetItem *node);

private:
    QTreeWidgetItem *addNode(QTreeWidgetItem *parent, const std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPENItem> &rubric);
    void addChildren(QTreeWidgetItem *node, const Loading &loading);
    void forget(QTreeWidgetItem *node);

    std::map<qint32, std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPENItem>> m_rubrics;
};

} // namespace accounting::rubrics
