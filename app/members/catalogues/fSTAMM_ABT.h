#pragma once
// One department of the catalogue: number, name, federation number, head, the captions of the members' free fields
// in that department and its own bank account. The main club (number 0) keeps its number.

#include "forms/Binder.h"
#include "forms/EditDialog.h"

class clsADRESSENItem;
class clsSTAMM1Item;

namespace members::catalogues {

class fSTAMM_ABT : public forms::EditDialog
{
    Q_OBJECT
public:
    explicit fSTAMM_ABT(QWidget *parent = nullptr);
    void setParentObj(const std::shared_ptr<clsSTAMM1Item> &department);
    void setReadOnly(bool value) override;
    void reject() override { XX_Abbrechen(); }

    // The head's address of a department, read whole; nullptr without a head.
    static std::shared_ptr<clsADRESSENItem> departmentHead(const clsSTAMM1Item &department);

private:
    void lockMainClubNumber();
    void showHead();
    // The bank name that the members' addresses record for the typed or chosen bank code; kept without one.
    void completeBankName();

    std::shared_ptr<clsSTAMM1Item> m_department;
    forms::Binder m_binder;
};

} // namespace members::catalogues
