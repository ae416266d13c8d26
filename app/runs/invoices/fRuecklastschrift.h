#pragma once
// "Rücklastschrift": the fee of a returned direct debit, which the opener books. The dialog holds the object the
// returned debit belongs to unchanged; "Speichern" runs the edit form's checks on it and closes as accepted, its
// writing is the opener's (Apply).

#include "forms/EditDialog.h"
#include "platform/Amount.h"

#include <memory>

class basisTextbox;

namespace pattern {
class ItemBase;
}

namespace runs::invoices {

class fRuecklastschrift : public forms::EditDialog
{
    Q_OBJECT
public:
    explicit fRuecklastschrift(QWidget *parent = nullptr);

    // The object the returned debit belongs to, held unchanged for the opener.
    std::shared_ptr<pattern::ItemBase> ParentObj() const { return m_parent; }
    void setParentObj(const std::shared_ptr<pattern::ItemBase> &item);
    // Saves the held object.
    void Apply();

    // The fee typed; 0 while the field holds no amount.
    money::Amount Gebuehr() const;

private:
    std::shared_ptr<pattern::ItemBase> m_parent;
    basisTextbox *m_betrag;
};

} // namespace runs::invoices
