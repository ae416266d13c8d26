#pragma once
// The list of the collection runs of one kind: when, by whom, for which club and account, over whom, and when its
// bank file was written.

#include "runs/RunListGrid.h"

#include <memory>

class clsBEITRAGSEINZUEGE;

namespace runs::collection {

class bapiLASTSCHRIFTGRID : public RunListGrid
{
    Q_OBJECT
public:
    explicit bapiLASTSCHRIFTGRID(QWidget *parent = nullptr);

    std::shared_ptr<clsBEITRAGSEINZUEGE> ParentObj() const { return m_runs; }
    // Shows the runs with the cursor on the last one; nullptr empties the list.
    void setParentObj(const std::shared_ptr<clsBEITRAGSEINZUEGE> &runs);

private:
    std::shared_ptr<clsBEITRAGSEINZUEGE> m_runs;
};

} // namespace runs::collection
