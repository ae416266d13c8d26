#pragma once
// A new invoice written by hand: the payer's unprocessed bookings that no invoice or run holds are offered, debits
// marked and credits not; every booking left marked becomes a position, written with the invoice as one unit.
// Leaving the dialog any other way than by a save leaves no trace: the new invoice leaves its list again.

#include "forms/Binder.h"
#include "forms/EditDialog.h"

#include <memory>

class QListWidget;
class QPushButton;
class clsBJOURNAL;
class clsRECHNUNGENItem;

namespace runs::invoices {

class fNeueRechnung : public forms::EditDialog
{
    Q_OBJECT
public:
    explicit fNeueRechnung(QWidget *parent = nullptr);

    std::shared_ptr<clsRECHNUNGENItem> ParentObj() const { return m_invoice; }
    // Shows the new invoice's date and offers its payer's bookings; nullptr empties the list.
    void setParentObj(const std::shared_ptr<clsRECHNUNGENItem> &invoice);

    QListWidget *lstRechnung() const { return m_list; }

    void cmdSpeichern_Click();

private:
    // The marked bookings as the invoice's positions, replacing those of a save that was stopped.
    void takePositions();
    // Saves the invoice and keeps the unmarked credits the user wants offered again back from the runs for the
    // next manual invoice, as one unit.
    void saveInvoice();

    forms::Binder m_binder;
    std::shared_ptr<clsRECHNUNGENItem> m_invoice;
    std::shared_ptr<clsBJOURNAL> m_bookings;
    QListWidget *m_list;
    QPushButton *m_cmdSpeichern;
    bool m_keepCredits = true;
};

} // namespace runs::invoices
