#pragma once
// One cash box: number and name, the balance brought forward, whether vouchers count up, and its link to the
// accounting (client, fiscal year, cash account) with the switches of the booking fields.

#include "forms/Binder.h"
#include "forms/EditDialog.h"

class clsKASSE_EINSTELLUNGENItem;

namespace accounts::cashbook {

class fKassenDetails : public forms::EditDialog
{
    Q_OBJECT
public:
    explicit fKassenDetails(QWidget *parent = nullptr);
    void setParentObj(const std::shared_ptr<clsKASSE_EINSTELLUNGENItem> &box);

private:
    std::shared_ptr<clsKASSE_EINSTELLUNGENItem> box() const;

    forms::Binder m_binder;
};

} // namespace accounts::cashbook
