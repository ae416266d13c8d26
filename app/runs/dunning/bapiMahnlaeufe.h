#pragma once
// The list of the club's dunning runs: when, by whom, up to which invoice date and from which amount.

#include "runs/RunListGrid.h"

#include <memory>

class clsBEITRAGSEINZUEGE;

namespace runs::dunning {

class bapiMahnlaeufe : public RunListGrid
{
    Q_OBJECT
public:
    explicit bapiMahnlaeufe(QWidget *parent = nullptr);
    std::shared_ptr<clsBEITRAGSEINZUEGE> ParentObj() const { return m_runs; }
    // Shows the runs with the last one current; nullptr empties the list.
    void setParentObj(const std::shared_ptr<clsBEITRAGSEINZUEGE> &runs);

private:
    std::shared_ptr<clsBEITRAGSEINZUEGE> m_runs;
};

} // namespace runs::dunning
