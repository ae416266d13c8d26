#pragma once
// The list of the club's debit-position runs, each row tied to its run by the hidden column ColIndex whatever the
// sort.

#include <memory>
#include <QWidget>

class clsSOLLSTELLUNGEN;
namespace platform {
class DataGrid;
}

namespace runs::debitpositions {

class bapiSOLLSTELLUNGGRID : public QWidget
{
    Q_OBJECT
public:
    explicit bapiSOLLSTELLUNGGRID(QWidget *parent = nullptr);
    std::shared_ptr<clsSOLLSTELLUNGEN> ParentObj() const { return m_runs; }
    // Shows the runs with the last one current; nullptr empties the list.
    void setParentObj(const std::shared_ptr<clsSOLLSTELLUNGEN> &runs);
    // The position in the collection of the current row's run; 0 without one.
    int CurrentColIndex() const;
    platform::DataGrid *Grid() const { return m_grid; }

Q_SIGNALS:
    void DblClick(int colIndex);

private:
    std::shared_ptr<clsSOLLSTELLUNGEN> m_runs;
    platform::DataGrid *m_grid;
};

} // namespace runs::debitpositions
