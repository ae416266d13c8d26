#pragma once
// "Änderungsprotokoll": the change rows of one address (all, or those of one day) in the history grid.

#include <memory>
#include <QDialog>

class bapiHISTORYGRD;
class clsHISTORY;

class fHistory : public QDialog
{
    Q_OBJECT
public:
    explicit fHistory(QWidget *parent = nullptr);

    void setParentObj(const std::shared_ptr<clsHISTORY> &history);
    bapiHISTORYGRD *grid() const { return m_grid; }
    void DoPrint() {}

private:
    bapiHISTORYGRD *m_grid;
};
