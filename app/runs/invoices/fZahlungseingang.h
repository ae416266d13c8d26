#pragma once
// "Zahlungseingang": the amount and day of a payment received on an invoice. "Speichern" runs the edit form's save
// on the invoice, whose write books the payment: a credit on the payer's account and the payment on the invoice.

#include "forms/EditDialog.h"

#include <memory>

class basisTextbox;
class clsRECHNUNGENItem;

namespace runs::invoices {

class fZahlungseingang : public forms::EditDialog
{
    Q_OBJECT
public:
    explicit fZahlungseingang(QWidget *parent = nullptr);

    std::shared_ptr<clsRECHNUNGENItem> ParentObj() const { return m_invoice; }
    void setParentObj(const std::shared_ptr<clsRECHNUNGENItem> &invoice);

private:
    // The typed amount (above 0) and date (a valid date); false after saying which is wrong.
    bool typedValuesValid();
    void recordPayment();

    std::shared_ptr<clsRECHNUNGENItem> m_invoice;
    basisTextbox *m_betrag;
    basisTextbox *m_datum;
};

} // namespace runs::invoices
