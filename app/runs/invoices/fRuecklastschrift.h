#pragma once
// "Rücklastschrift": asks for the fee of a returned direct debit. The dialog writes nothing itself; its opener reads
// Cancel and the fee and books what the return brings with it.

#include "platform/Amount.h"

#include <memory>
#include <QDialog>

class basisTextbox;

namespace pattern {
class ItemBase;
}

namespace runs::invoices {

class fRuecklastschrift : public QDialog
{
    Q_OBJECT
public:
    explicit fRuecklastschrift(QWidget *parent = nullptr);

    // The object the returned debit belongs to, held unchanged for the opener.
    std::shared_ptr<pattern::ItemBase> ParentObj() const { return m_parent; }
    void setParentObj(const std::shared_ptr<pattern::ItemBase> &item) { m_parent = item; }
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value) { m_readOnly = value; }
    bool IsDirty() const { return false; }
    // Saves the held object.
    void Apply();

    // True unless the dialog was left with "Speichern".
    bool Cancel = true;
    // The fee typed; 0 while the field holds no amount.
    money::Amount Gebuehr() const;

    void cmdSpeichern_Click();
    void reject() override;

private:
    std::shared_ptr<pattern::ItemBase> m_parent;
    basisTextbox *m_betrag;
    bool m_readOnly = false;
};

} // namespace runs::invoices
