#pragma once
// The list of the collection runs of one kind: when, by whom, for which club and account, over whom, and when its
// bank file was written. Each row is tied to its run by the hidden column ColIndex whatever the sort.

#include <memory>
#include <QWidget>

class clsBEITRAGSEINZUEGE;
namespace platform {
class DataGrid;
}

namespace runs::collection {

class bapiLASTSCHRIFTGRID : public QWidget
{
    Q_OBJECT
public:
    explicit bapiLASTSCHRIFTGRID(QWidget *parent = nullptr);

    std::shared_ptr<clsBEITRAGSEINZUEGE> ParentObj() const { return m_runs; }
    // Shows the runs with the cursor on the last one; nullptr empties the list.
    void setParentObj(const std::shared_ptr<clsBEITRAGSEINZUEGE> &runs);
    // The position in the collection of the run in the current row; 0 without one.
    int CurrentColIndex() const;
    platform::DataGrid *grid() const { return m_grid; }

Q_SIGNALS:
    void DblClick(int colIndex);

private:
    std::shared_ptr<clsBEITRAGSEINZUEGE> m_runs;
    platform::DataGrid *m_grid;
};

} // namespace runs::collection
