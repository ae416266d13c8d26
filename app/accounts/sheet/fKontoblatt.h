#pragma once
// The member account sheet: one member's bookings (dues debits and payments) on the first tab, his donations on
// the second. From it the user adds manual bookings and donations, cancels or deletes donations, matches open
// debits with payments and prints the account sheet. Openers set the caption and ParentObj and show it modally.

#include "reports/ReportFrame.h"

#include <functional>
#include <memory>
#include <optional>
#include <QDialog>

class QPushButton;
class QTabWidget;
class clsADRESSENItem;
class clsBJOURNAL;
class clsBJOURNALItem;

namespace accounts::sheet {

class bapiKONTOBLATT;

class fKontoblatt : public QDialog
{
    Q_OBJECT

public:
    explicit fKontoblatt(QWidget *parent = nullptr);

    std::shared_ptr<clsADRESSENItem> ParentObj() const { return m_member; }
    // Fills the sheet for the member; nullptr empties both panels.
    void setParentObj(const std::shared_ptr<clsADRESSENItem> &member);
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value);
    bool IsDirty() const;

    bapiKONTOBLATT *bapiKONTOBLATT_Buchungen() const { return m_bookings; }
    bapiKONTOBLATT *bapiKONTOBLATT_Spenden() const { return m_donations; }
    QTabWidget *MyTab() const { return m_tabs; }

    // The commands of the buttons.
    void XX_ManuelleBuchung();
    void XX_Loeschen();
    void XX_Drucken();
    void XX_BuchungenVerarbeiten();
    // The donation receipt of the active panel's current booking; the sheet closes once a receipt was made.
    void XX_Bescheinigungen();

    // Where the sheet and the receipts are printed: the open club unless a caller chooses another.
    using ClubSource = std::function<std::optional<reports::ReportClub>()>;
    void setClubSource(ClubSource source) { m_club = std::move(source); }

private:
    bapiKONTOBLATT *activePanel() const;
    void fill();
    // Before a command: whether another user deleted the member; the sheet says so and closes.
    bool memberGone();
    // After a dialog of the sheet: the bookings shown again, or the sheet closed when the dialog found the member
    // deleted by another user (and said so).
    void showAgain();
    void tabChanged();
    void openBooking(const std::shared_ptr<clsBJOURNALItem> &booking);

    std::shared_ptr<clsADRESSENItem> m_member;
    bool m_readOnly = false;
    QTabWidget *m_tabs;
    bapiKONTOBLATT *m_bookings;
    bapiKONTOBLATT *m_donations;
    QPushButton *m_cmdBuchungenVerarbeiten;
    QPushButton *m_cmdBescheinigungen;
    QPushButton *m_cmdLoeschen;
    QPushButton *m_cmdManuelleBuchung;
    ClubSource m_club;
};

// Loads the sheet on the member, captioned "Kontoblatt von " and his full name, and shows it modally.
void showAccountSheet(const std::shared_ptr<clsADRESSENItem> &member, QWidget *parent);

} // namespace accounts::sheet
