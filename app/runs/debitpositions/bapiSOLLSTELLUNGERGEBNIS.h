#pragma once
// The bookings of a debit-position run, or those a test run would make: one row per protocol line with its account
// owner and amounts, the run's total, the totals per department and a grouping by payer.

#include "platform/DataGridTypes.h"

#include <memory>
#include <QWidget>

class clsSOLLSTELLUNG_LOG;
class QLabel;
class QPushButton;
namespace platform {
class DataGrid;
}

namespace runs::debitpositions {

class bapiSOLLSTELLUNGERGEBNIS : public QWidget
{
    Q_OBJECT
public:
    explicit bapiSOLLSTELLUNGERGEBNIS(QWidget *parent = nullptr);
    std::shared_ptr<clsSOLLSTELLUNG_LOG> ParentObj() const { return m_lines; }
    // The lines with their total and no grouping; nullptr empties the list.
    void setParentObj(const std::shared_ptr<clsSOLLSTELLUNG_LOG> &lines);
    // Reads every row anew.
    void Rebind();
    platform::DataGrid *Grid() const { return m_grid; }

    void cmdGruppierung_Click();
    void cmdSummen_Click();

private:
    void setGrouped(bool grouped);

    std::shared_ptr<clsSOLLSTELLUNG_LOG> m_lines;
    platform::DataGrid *m_grid;
    QLabel *m_summe;
    QPushButton *m_gruppierung;
    platform::DataGridColumnMap m_map;
};

} // namespace runs::debitpositions
