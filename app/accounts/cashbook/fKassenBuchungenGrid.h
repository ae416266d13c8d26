#pragma once
// The cash book of one cash box: its bookings not yet handed over with the balance brought forward and the current
// stock; new, edit and delete bookings, and hand chosen bookings over to the accounting.

#include <memory>
#include <QDialog>

class clsKASSE_BUCHUNGENItem;
class clsKASSE_EINSTELLUNGENItem;
class QLabel;
class QPushButton;

namespace platform {
class DataGrid;
}

namespace accounts::cashbook {

class fKassenBuchungenGrid : public QDialog
{
    Q_OBJECT
public:
    explicit fKassenBuchungenGrid(QWidget *parent = nullptr);
    ~fKassenBuchungenGrid() override;

    std::shared_ptr<clsKASSE_EINSTELLUNGENItem> ParentObj() const { return m_box; }
    void setParentObj(const std::shared_ptr<clsKASSE_EINSTELLUNGENItem> &box);
    int CurrentColIndex() const;
    std::shared_ptr<clsKASSE_BUCHUNGENItem> CurrentBooking() const;
    platform::DataGrid *Grid() const { return m_grid; }

    void cmdNeu_Click();
    void cmdBearbeiten_Click();
    void cmdLoeschen_Click();
    // Hands the chosen bookings over to the accounting when the cash box is linked to it and the user agrees.
    void cmdDrucken_Click();

private:
    void XX_DataToForm();
    // Opens the booking entry on the booking; true when it was saved.
    bool editBooking(const std::shared_ptr<clsKASSE_BUCHUNGENItem> &booking, bool amountsLocked);

    std::shared_ptr<clsKASSE_EINSTELLUNGENItem> m_box;
    platform::DataGrid *m_grid;
    QLabel *m_lblVortrag;
    QLabel *m_lblBestand;
};

} // namespace accounts::cashbook
