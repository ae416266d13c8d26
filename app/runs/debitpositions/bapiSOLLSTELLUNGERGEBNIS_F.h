#pragma once
// The lines a debit-position run refused, with the member they concern and the message, grouped by name.

#include "platform/DataGridTypes.h"

#include <memory>
#include <QWidget>

class clsSOLLSTELLUNG_LOG;
namespace platform {
class DataGrid;
}

namespace runs::debitpositions {

class bapiSOLLSTELLUNGERGEBNIS_F : public QWidget
{
    Q_OBJECT
public:
    explicit bapiSOLLSTELLUNGERGEBNIS_F(QWidget *parent = nullptr);
    std::shared_ptr<clsSOLLSTELLUNG_LOG> ParentObj() const { return m_lines; }
    void setParentObj(const std::shared_ptr<clsSOLLSTELLUNG_LOG> &lines);
    platform::DataGrid *Grid() const { return m_grid; }

private:
    std::shared_ptr<clsSOLLSTELLUNG_LOG> m_lines;
    platform::DataGrid *m_grid;
    platform::DataGridColumnMap m_map;
};

} // namespace runs::debitpositions
