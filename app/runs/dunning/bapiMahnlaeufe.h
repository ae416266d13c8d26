#pragma once
// The list of the club's dunning runs, each row tied to its run by the hidden column ColIndex whatever the sort.

#include <memory>
#include <QWidget>

class clsBEITRAGSEINZUEGE;
namespace platform {
class DataGrid;
}

namespace runs::dunning {

class bapiMahnlaeufe : public QWidget
{
    Q_OBJECT
public:
    explicit bapiMahnlaeufe(QWidget *parent = nullptr);
    std::shared_ptr<clsBEITRAGSEINZUEGE> ParentObj() const { return m_runs; }
    // Shows the runs with the last one current; nullptr empties the list.
    void setParentObj(const std::shared_ptr<clsBEITRAGSEINZUEGE> &runs);
    int CurrentColIndex() const;
    platform::DataGrid *Grid() const { return m_grid; }

Q_SIGNALS:
    void DblClick(int colIndex);

private:
    std::shared_ptr<clsBEITRAGSEINZUEGE> m_runs;
    platform::DataGrid *m_grid;
};

} // namespace runs::dunning
