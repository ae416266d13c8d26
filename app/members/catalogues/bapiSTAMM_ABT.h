#pragma once
// The department page of the catalogue window: the club's departments with federation number and head; new,
// properties and delete through the department dialog, each after right 104. The main club (number 0) and
// departments that members belong to are never deleted.

#include "members/catalogues/ListCataloguePage.h"

class clsSTAMM1;

namespace members::catalogues {

class bapiSTAMM_ABT : public ListCataloguePage
{
    Q_OBJECT
public:
    explicit bapiSTAMM_ABT(QWidget *parent = nullptr);

    void setParentObj(const std::shared_ptr<QObject> &collection) override;

    void XX_Neuanlage() override;
    void XX_ShowProperties() override;
    void XX_Loeschen() override;

private:
    bool mayEdit() const;
    void showDepartment(int position);
    void selectPosition(int position);

    std::shared_ptr<clsSTAMM1> m_departments;
};

} // namespace members::catalogues
