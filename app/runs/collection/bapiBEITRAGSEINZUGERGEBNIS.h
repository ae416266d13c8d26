#pragma once
// The lines of a collection run, grouped by payer, with their total (bapiBEITRAGSEINZUGERGEBNIS), and the errors
// the run found, grouped by member (bapiBEITRAGSEINZUGERGEBNIS_F). Both read the lines as the run holds them.

#include <memory>
#include <QWidget>

class QLabel;
class clsBEITRAGSEINZUEGE_LOG;
namespace platform {
class DataGrid;
}

namespace runs::collection {

class bapiBEITRAGSEINZUGERGEBNIS : public QWidget
{
    Q_OBJECT
public:
    explicit bapiBEITRAGSEINZUGERGEBNIS(QWidget *parent = nullptr);
    std::shared_ptr<clsBEITRAGSEINZUEGE_LOG> ParentObj() const { return m_lines; }
    // Shows the lines under their payers with the total; nullptr empties the list.
    void setParentObj(const std::shared_ptr<clsBEITRAGSEINZUEGE_LOG> &lines);
    // The position of the current row's line; 0 on a group row or without one.
    int CurrentColIndex() const;
    void Rebind();
    void DoPrint();
    platform::DataGrid *Grid() const { return m_grid; }

private:
    std::shared_ptr<clsBEITRAGSEINZUEGE_LOG> m_lines;
    platform::DataGrid *m_grid;
    QLabel *m_total;
};

class bapiBEITRAGSEINZUGERGEBNIS_F : public QWidget
{
    Q_OBJECT
public:
    explicit bapiBEITRAGSEINZUGERGEBNIS_F(QWidget *parent = nullptr);
    void setParentObj(const std::shared_ptr<clsBEITRAGSEINZUEGE_LOG> &lines);
    void DoPrint();
    platform::DataGrid *Grid() const { return m_grid; }

private:
    std::shared_ptr<clsBEITRAGSEINZUEGE_LOG> m_lines;
    platform::DataGrid *m_grid;
};

} // namespace runs::collection
