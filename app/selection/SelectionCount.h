#pragma once
// How many members a selection, or a single criterion on its own, finds: what the screens show before a
// selection is saved or run.

#include <memory>

class clsSELEKTIONEN;
class clsSELEKTIONENItem;
class clsSELEKTIONEN_KRITERIENItem;

namespace selectionscreens {

// The number of addresses the selection finds; 0 also when it cannot be run (reported by the selection).
int memberCount(clsSELEKTIONENItem &selection);

// A selection of one level with one criterion on the open club, never saved: a criterion's values are tried in
// it (its formula, its sentence, its count) without touching the criterion being edited.
class ScratchCriterion
{
public:
    ScratchCriterion();
    ~ScratchCriterion();
    clsSELEKTIONEN_KRITERIENItem &criterion() { return *m_criterion; }
    int memberCount();

private:
    std::shared_ptr<clsSELEKTIONEN> m_selections;
    std::shared_ptr<clsSELEKTIONENItem> m_selection;
    std::shared_ptr<clsSELEKTIONEN_KRITERIENItem> m_criterion;
};

} // namespace selectionscreens
