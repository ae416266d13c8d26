#pragma once
// The change rows of one change history (clsHISTORY) in a grid: field, area, value before and after, date, time and
// user, newest first until the user sorts. Only reads.

#include "forms/RecordPage.h"

class clsHISTORY;

namespace platform {
class DataGrid;
}

class bapiHISTORYGRD : public forms::RecordPage
{
    Q_OBJECT
public:
    explicit bapiHISTORYGRD(QWidget *parent = nullptr);

    void setParentObj(const std::shared_ptr<QObject> &object) override;
    void setReadOnly(bool) override {}
    platform::DataGrid *grid() const { return m_grid; }

private:
    platform::DataGrid *m_grid;
    std::shared_ptr<clsHISTORY> m_history;
};
