#pragma once
// "Summen der Sollstellung": the net amount a debit-position run charged per department.

#include <memory>
#include <QDialog>
#include <QString>
#include <vector>

class clsSOLLSTELLUNG_LOG;
namespace platform {
class DataGrid;
}

namespace runs::debitpositions {

struct fSollstellungSummenRow
{
    QString ABTEILUNG;
    QString Betrag;
};

class fSollstellungSummen : public QDialog
{
    Q_OBJECT
public:
    explicit fSollstellungSummen(QWidget *parent = nullptr);
    // One row per department of the run the lines belong to.
    void setParentObj(const std::shared_ptr<clsSOLLSTELLUNG_LOG> &lines);
    platform::DataGrid *Grid() const { return m_grid; }

private:
    platform::DataGrid *m_grid;
    std::vector<std::shared_ptr<fSollstellungSummenRow>> m_rows;
};

} // namespace runs::debitpositions
