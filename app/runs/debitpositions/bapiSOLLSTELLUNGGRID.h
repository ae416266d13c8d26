#pragma once
// The list of the club's debit-position runs: number, date and year charged, by whom and when, and how.

#include "runs/RunListGrid.h"

#include <memory>

class clsSOLLSTELLUNGEN;

namespace runs::debitpositions {

class bapiSOLLSTELLUNGGRID : public RunListGrid
{
    Q_OBJECT
public:
    explicit bapiSOLLSTELLUNGGRID(QWidget *parent = nullptr);
    std::shared_ptr<clsSOLLSTELLUNGEN> ParentObj() const { return m_runs; }
    // Shows the runs with the last one current; nullptr empties the list.
    void setParentObj(const std::shared_ptr<clsSOLLSTELLUNGEN> &runs);

private:
    std::shared_ptr<clsSOLLSTELLUNGEN> m_runs;
};

} // namespace runs::debitpositions
