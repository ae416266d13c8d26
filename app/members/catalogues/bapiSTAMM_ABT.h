#pragma once
// The department page of the catalogue window: the club's departments with federation number and head; new,
// properties and delete through the department dialog, each after right 104. The main club (number 0) and
// departments that members belong to are never deleted.

#include "members/catalogues/CataloguePage.h"

class QToolBar;
class clsSTAMM1;

namespace platform {
class DataGrid;
} // namespace platform

namespace members::catalogues {

class bapiSTAMM_ABT : public CataloguePage
{
    Q_OBJECT
public:
    explicit bapiSTAMM_ABT(QWidget *parent = nullptr);

    void setParentObj(const std::shared_ptr<QObject> &collection) override;
    int CurrentColIndex() const;
    platform::DataGrid *Grid() const { return m_grid; }

    void XX_Neuanlage();
    void XX_ShowProperties();
    void XX_Loeschen();

private:
    bool mayEdit() const;
    void showDepartment(int position);
    void selectPosition(int position);

    std::shared_ptr<clsSTAMM1> m_departments;
    QToolBar *m_toolbar;
    platform::DataGrid *m_grid;
};

} // namespace members::catalogues
