#pragma once
// One department of the catalogue: number, name, federation number, head, the captions of the members' free fields
// in that department and its own bank account. The main club (number 0) keeps its number.

#include "forms/Binder.h"
#include "forms/EditDialog.h"

class basisTextbox;
class clsADRESSENItem;
class clsSTAMM1Item;

namespace members::catalogues {

class fSTAMM_ABT : public forms::EditDialog
{
    Q_OBJECT
public:
    // The input fields, made once by the constructor; their object names are their member names.
    struct Fields
    {
        basisTextbox *txtNR, *txtNAME, *txtNR_VERBAND, *txtABT_ADINR;
        // The captions of the members' free fields
        basisTextbox *txtZEICHEN1, *txtZEICHEN2, *txtZEICHEN3, *txtZEICHEN4;
        basisTextbox *txtZAHL1, *txtZAHL2, *txtZAHL3, *txtZAHL4;
        basisTextbox *txtDATUM1, *txtDATUM2, *txtDATUM3, *txtDATUM4;
        // The department's own bank account
        basisTextbox *txtBLZ, *txtBANKNAME, *txtKONTONUMMER, *txtKONTOINHABER1, *txtKONTOINHABER2;
    };

    explicit fSTAMM_ABT(QWidget *parent = nullptr);
    void setParentObj(const std::shared_ptr<clsSTAMM1Item> &department);
    void setReadOnly(bool value) override;
    void reject() override { XX_Abbrechen(); }

    const Fields &fields() const { return m_fields; }

    // The head's address of a department, read whole; nullptr without a head.
    static std::shared_ptr<clsADRESSENItem> departmentHead(const clsSTAMM1Item &department);

private:
    void lockMainClubNumber();
    void showHead();
    // The bank name that the members' addresses record for the typed or chosen bank code; kept without one.
    void completeBankName();

    std::shared_ptr<clsSTAMM1Item> m_department;
    forms::Binder m_binder;
    Fields m_fields{};
};

} // namespace members::catalogues
