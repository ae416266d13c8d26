#pragma once
// The unpaid invoices of one address: open one in the invoice dialog, delete one with what it booked, or write a
// new one by hand from the address's open bookings. The list is read again after every dialog it opened. Once another
// user has deleted the address, each command says so and the list closes.

#include <memory>
#include <QDialog>

class clsADRESSENItem;
class clsRECHNUNGEN;
namespace platform {
class DataGrid;
}

namespace runs::invoices {

class fRechnungen : public QDialog
{
    Q_OBJECT
public:
    explicit fRechnungen(QWidget *parent = nullptr);

    std::shared_ptr<clsRECHNUNGEN> ParentObj() const { return m_invoices; }
    // Lists the invoices; their Parent is the address a new invoice is written for. nullptr empties the list.
    void setParentObj(const std::shared_ptr<clsRECHNUNGEN> &invoices);
    // The position of the current row's invoice; 0 without one.
    int CurrentColIndex() const;
    platform::DataGrid *grid() const { return m_grid; }

    void cmdDetails_Click();
    void cmdRecLoeschen_Click();
    void cmdNeueRechnung_Click();

private:
    bool invoiceChosen() const;
    // Whether another user deleted the address since the list was read: the user is told and the list closes.
    bool addressGone();
    void openInvoice(int position);
    // Reads the invoices again, the cursor kept on the invoice chosen where it is still open (forms::readRowsAgain).
    void reload();

    std::shared_ptr<clsRECHNUNGEN> m_invoices;
    platform::DataGrid *m_grid;
};

// Lists the unpaid invoices of the address, read anew, modally.
void showInvoices(const std::shared_ptr<clsADRESSENItem> &address, QWidget *parent);

} // namespace runs::invoices
