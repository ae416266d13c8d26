#pragma once
// One invoice of a member: its head, the payments received, the positions and the dunning notices, each with its
// sum. Nothing is edited here: the user records a payment received through the manual booking dialog, and closes,
// which writes the paid flag once nothing is open; or writes the invoice letter or the dunning letter again
// (RunLetters.h).

#include <memory>
#include <QDialog>

class QPushButton;
class QTabWidget;
class basisTextbox;
class clsRECHNUNGENItem;
namespace platform {
class DataGrid;
}

namespace runs::invoices {

class fRechnung : public QDialog
{
    Q_OBJECT
public:
    explicit fRechnung(QWidget *parent = nullptr);

    std::shared_ptr<clsRECHNUNGENItem> ParentObj() const { return m_invoice; }
    // Shows the invoice; nullptr changes nothing.
    void setParentObj(const std::shared_ptr<clsRECHNUNGENItem> &invoice);
    bool ReadOnly() const { return false; }
    bool IsDirty() const { return false; }

    QTabWidget *pages() const { return m_tabs; }

    void cmdNeuerZahlungseingang_Click();
    // Writes the invoice, paid when its open amount is exactly 0, and closes; a failed write keeps it open.
    void cmdOK_Click();
    void XX_DoPrintREC();
    void XX_DoPrintMahn();

private:
    void showInvoice();

    std::shared_ptr<clsRECHNUNGENItem> m_invoice;
    QTabWidget *m_tabs;
    basisTextbox *m_mitglNr;
    basisTextbox *m_name;
    basisTextbox *m_vorname;
    basisTextbox *m_datum;
    basisTextbox *m_summeOffen;
    basisTextbox *m_summeZahl;
    basisTextbox *m_summePos;
    basisTextbox *m_summeMahn;
    platform::DataGrid *m_zahlungen;
    platform::DataGrid *m_positionen;
    platform::DataGrid *m_mahnungen;
    QPushButton *m_cmdNeuerZahlungseingang;
    QPushButton *m_cmdMahnDrucken;
};

} // namespace runs::invoices
