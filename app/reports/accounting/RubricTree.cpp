/*
 * Builds the rubric trees depth first: each rubric asks the callback for its own figures, then its
 * children are built completely before their sums are added to it.
 */
#include "RubricTree.h"

#include "fibu/masterdata/clsFIBUAUSWERTUNGSGRUPPEN.h"
#include "fibu/masterdata/clsFIBUAUSWERTUNGSGRUPPENItem.h"

namespace accreports {

RubricNode rubricTree(const std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPENItem> &rubric, size_t columns,
                      const RubricFigures &figures)
{
    RubricNode node{
        rubric, figures(*rubric), std::vector<money::Amount>(columns), {}, rubric->Auswertungsgruppen(false)};
    // Fits the callback's result to `columns`, so that own[k] is valid in the parent's loop below.
    node.own.resize(columns);
    for (const pattern::ItemPtr &entry : node.loaded->items()) {
        RubricNode child = rubricTree(std::static_pointer_cast<clsFIBUAUSWERTUNGSGRUPPENItem>(entry), columns, figures);
        // A child with 100 of its own and 50 below it adds 150, which brings in the deeper levels
        // too.
        for (size_t k = 0; k < columns; ++k)
            node.below[k] += child.own[k] + child.below[k];
        node.children.push_back(std::move(child));
    }
    return node;
}

std::vector<RubricNode> rubricForest(const std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> &tops, size_t columns,
                                     const RubricFigures &figures)
{
    std::vector<RubricNode> forest;
    if (!tops)
        return forest;
    for (const pattern::ItemPtr &entry : tops->items())
        forest.push_back(rubricTree(std::static_pointer_cast<clsFIBUAUSWERTUNGSGRUPPENItem>(entry), columns, figures));
    return forest;
}

} // namespace accreports
