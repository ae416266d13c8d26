#pragma once
// One cash booking: receipt or expense, voucher number, date and text, and the fields the cash box asks for (member
// number, contra account, tax key, cost centre, cost unit). A booking already in the accounting keeps its amounts.

#include "forms/Binder.h"
#include "forms/EditDialog.h"

class clsKASSE_BUCHUNGENItem;
class clsKASSE_EINSTELLUNGENItem;

namespace accounts::cashbook {

class fKassenBuchungenDetails : public forms::EditDialog
{
    Q_OBJECT
public:
    explicit fKassenBuchungenDetails(QWidget *parent = nullptr);
    // The cash box first: its switches decide which fields can be entered.
    void setKasse(const std::shared_ptr<clsKASSE_EINSTELLUNGENItem> &box);
    void setParentObj(const std::shared_ptr<clsKASSE_BUCHUNGENItem> &booking);
    void setReadOnly(bool value) override;

private:
    void lockFields();

    forms::Binder m_binder;
    std::shared_ptr<clsKASSE_EINSTELLUNGENItem> m_box;
    bool m_amountsLocked = false;
};

} // namespace accounts::cashbook
