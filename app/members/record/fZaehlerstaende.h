#pragma once
// The meter readings of one dues-key assignment, as the dues calculation wrote them: a list to read, nothing to
// change.

#include <memory>
#include <QDialog>

class clsZAEHLERSTAENDE;
namespace platform {
class DataGrid;
}

namespace members::record {

class fZaehlerstaende : public QDialog
{
    Q_OBJECT
public:
    explicit fZaehlerstaende(QWidget *parent = nullptr);
    void setParentObj(const std::shared_ptr<clsZAEHLERSTAENDE> &readings);
    platform::DataGrid *grid() const { return m_grid; }

private:
    std::shared_ptr<clsZAEHLERSTAENDE> m_readings;
    platform::DataGrid *m_grid = nullptr;
};

} // namespace members::record
