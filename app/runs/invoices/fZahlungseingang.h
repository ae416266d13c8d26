#pragma once
// "Zahlungseingang": a payment received on an invoice, with its amount and booking date. "Speichern" books it on
// the payer's account and records it on the invoice as one unit.

#include <memory>
#include <QDialog>

class basisTextbox;
class clsRECHNUNGENItem;

namespace runs::invoices {

class fZahlungseingang : public QDialog
{
    Q_OBJECT
public:
    explicit fZahlungseingang(QWidget *parent = nullptr);

    std::shared_ptr<clsRECHNUNGENItem> ParentObj() const { return m_invoice; }
    void setParentObj(const std::shared_ptr<clsRECHNUNGENItem> &invoice) { m_invoice = invoice; }
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value) { m_readOnly = value; }
    bool IsDirty() const { return false; }

    // True unless the payment was recorded.
    bool Cancel() const { return m_cancel; }

    void cmdSpeichern_Click();
    void reject() override;

private:
    std::shared_ptr<clsRECHNUNGENItem> m_invoice;
    basisTextbox *m_betrag;
    basisTextbox *m_datum;
    bool m_readOnly = false;
    bool m_cancel = true;
};

} // namespace runs::invoices
