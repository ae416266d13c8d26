#pragma once
// One planned amount of a rubric: its year and amount, saved by "Speichern" through the edit-form protocol (the
// item's checks: a year above 0, an amount other than 0, one amount per rubric and year).

#include "forms/Binder.h"
#include "forms/EditDialog.h"

#include <memory>

class basisTextbox;
class clsFIBUPLANBETRAEGEItem;

namespace accounting::rubrics {

class fFIBUPlanbetraegeDetails : public forms::EditDialog
{
    Q_OBJECT
public:
    struct Fields
    {
        basisTextbox *txtJAHR, *txtBETRAG;
    };

    explicit fFIBUPlanbetraegeDetails(QWidget *parent = nullptr);
    std::shared_ptr<clsFIBUPLANBETRAEGEItem> ParentObj() const { return m_amount; }
    void setParentObj(const std::shared_ptr<clsFIBUPLANBETRAEGEItem> &amount);
    // The window's frame and Escape leave the dialog as "Abbrechen" does.
    void reject() override { XX_Abbrechen(); }

    const Fields &fields() const { return m_fields; }

private:
    forms::Binder m_binder;
    Fields m_fields{};
    std::shared_ptr<clsFIBUPLANBETRAEGEItem> m_amount;
};

} // namespace accounting::rubrics
