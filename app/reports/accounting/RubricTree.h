#pragma once
// The evaluation rubric trees as the evaluations print them: every rubric with its own figures and the sums of its
// descendants' figures, read once per run. A figure is one column of the report (the balance of a period, the
// planned amount of a year, ...); the report says which columns it reads of a rubric.

#include "platform/Amount.h"

#include <functional>
#include <memory>
#include <vector>

class clsFIBUAUSWERTUNGSGRUPPEN;
class clsFIBUAUSWERTUNGSGRUPPENItem;

namespace accreports {

struct RubricNode
{
    std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPENItem> rubric;
    std::vector<money::Amount> own;   // the rubric's own figures, one per column
    std::vector<money::Amount> below; // the sums of every descendant's own figures, the rubric's excluded
    std::vector<RubricNode> children; // in name order
    std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> loaded; // the collection the children's items belong to
};

using RubricFigures = std::function<std::vector<money::Amount>(clsFIBUAUSWERTUNGSGRUPPENItem &)>;

// The rubric's subtree with its figures; `columns` is the number of figures `figures` gives.
RubricNode rubricTree(const std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPENItem> &rubric, size_t columns,
                      const RubricFigures &figures);
// The trees of the top-level rubrics of a collection, in its order.
std::vector<RubricNode> rubricForest(const std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> &tops, size_t columns,
                                     const RubricFigures &figures);

} // namespace accreports
