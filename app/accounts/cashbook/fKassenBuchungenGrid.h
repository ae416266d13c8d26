#pragma once
// The cash book of one cash box: its bookings not yet handed over with the balance brought forward and the current
// stock; new, edit and delete bookings, and hand chosen bookings over to the accounting.

#include "reports/ReportFrame.h"

#include <functional>
#include <memory>
#include <optional>
#include <QDialog>
#include <QPointer>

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
    // Prints the cash report of the chosen bookings and, when the cash box is linked to the accounting and the
    // user agrees, hands them over.
    void cmdDrucken_Click();

    // Where the cash report is printed: the open club unless a caller chooses another.
    using ClubSource = std::function<std::optional<reports::ReportClub>()>;
    void setClubSource(ClubSource source) { m_club = std::move(source); }

private:
    void XX_DataToForm();
    // Opens the booking entry on the booking; true when it was saved.
    bool editBooking(const std::shared_ptr<clsKASSE_BUCHUNGENItem> &booking, bool amountsLocked);

    std::shared_ptr<clsKASSE_EINSTELLUNGENItem> m_box;
    platform::DataGrid *m_grid;
    QPointer<QObject> m_storedRows;
    QLabel *m_lblVortrag;
    QLabel *m_lblBestand;
    ClubSource m_club;
};

} // namespace accounts::cashbook
