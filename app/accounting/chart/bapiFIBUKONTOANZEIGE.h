#pragma once
// The account display: the posted bookings of one account of the current fiscal year in a list, with the account's
// opening value, its debit and credit movements and its balance, by the accounting's one balance rule. A selection
// narrows the list; the figures of the whole account then stay beside those of the list shown.

#include "accounting/chart/AccountSelection.h"
#include "fibu/posting/AccountBalance.h"

#include <memory>
#include <optional>
#include <QWidget>
#include <vector>

class QLabel;
class QPushButton;
class basisTextbox;

namespace platform {
class DataGrid;
}

namespace accounting::chart {

// One booking as the display lists it.
struct DisplayedBooking
{
    qint32 id = 0;
    QDateTime datum;
    qint32 seitePN = 0;
    qint32 belegNr = 0;
    QString buchtext;
    bool verbucht = false;
    fibu::BookingRow row;
};

// Opening value, movements of the year and balance of a set of bookings.
struct DisplaySums
{
    fibu::Totals opening;
    fibu::Totals movements;
    fibu::Totals balance() const;
};

class bapiFIBUKONTOANZEIGE : public QWidget
{
    Q_OBJECT

public:
    explicit bapiFIBUKONTOANZEIGE(QWidget *parent = nullptr);

    // The account shown, set before the display is loaded.
    qint32 Kontonummer = 0;
    // Loads the display for Kontonummer; false empties it.
    void load(bool show);
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value) { m_readOnly = value; }
    bool IsDirty() const { return false; }
    int CurrentColIndex() const;

    // Shows only the bookings the criteria select; "Alle anzeigen" shows all posted ones again.
    void applySelection(const BookingCriteria &criteria);
    // The booking selection dialog, whose criteria then select.
    void cmdSelektieren_Click();
    void cmdAlleAnzeigen_Click();
    void cmdDrucken_Click();
    bool selectionActive() const { return m_selection.has_value(); }
    const std::vector<std::shared_ptr<DisplayedBooking>> &bookings() const { return m_bookings; }
    // The sums of the list shown, and of the whole account (kept while a selection is active).
    const DisplaySums &listSums() const { return m_listSums; }
    const DisplaySums &accountSums() const { return m_accountSums; }

    platform::DataGrid *grid() const { return m_grid; }

private:
    void XX_DataToForm();
    void XX_ClearForm();
    // The bookings of the statement's conditions, in date and voucher order.
    void readBookings(const SelectedBookings &selected);
    DisplaySums sumsOfList() const;
    // The whole account's figures, from GetSaldo.
    std::optional<DisplaySums> sumsOfAccount() const;
    void showSums(const DisplaySums &sums, QLabel *opening, QLabel *balance, QLabel *debit, QLabel *credit);

    std::optional<SelectedBookings> m_selection;
    std::vector<std::shared_ptr<DisplayedBooking>> m_bookings;
    DisplaySums m_listSums;
    DisplaySums m_accountSums;
    bool m_readOnly = false;
    basisTextbox *m_txtKONTONUMMER;
    QLabel *m_lblKONTODETAILS;
    QPushButton *m_cmdSelektieren;
    QPushButton *m_cmdDrucken;
    platform::DataGrid *m_grid;
    QLabel *m_lblEBWert, *m_lblSaldo, *m_lblSoll, *m_lblHaben, *m_lblSummeBuchungen;
    QLabel *m_lblEBWertGesamt, *m_lblSaldoGesamt, *m_lblSollGesamt, *m_lblHabenGesamt, *m_lblZeitraum;
};

} // namespace accounting::chart
