#pragma once
// The account query "Kontoabfrage": the accounts of a chart with their posting date and their balance of posted
// bookings, found by number or name; an account opens in the account display.

#include <memory>
#include <optional>
#include <QDialog>
#include <QHash>

#include "fibu/posting/AccountBalance.h"

class basisSuchen;
class clsFIBUKONTEN;

namespace platform {
class DataGrid;
}

namespace accounting::chart {

class fFIBUKontenrahmen : public QDialog
{
    Q_OBJECT

public:
    explicit fFIBUKontenrahmen(QWidget *parent = nullptr);

    std::shared_ptr<clsFIBUKONTEN> ParentObj() const { return m_accounts; }
    void setParentObj(const std::shared_ptr<clsFIBUKONTEN> &accounts);
    bool ReadOnly() const { return true; }
    bool IsDirty() const { return false; }

    platform::DataGrid *grid() const { return m_grid; }
    // The record ID of the current row's account; 0 without one.
    qint32 CurrentColID() const;
    // The search bar's "Suchen" and "Alle anzeigen".
    void Search(const QString &term);
    void ShowAll();
    // "Kontoanzeige": the display of the account with that record ID.
    void showDisplay(qint32 id);

private:
    // The balance of each account is read when its row is first shown, once per reading of the list.
    const std::optional<fibu::Totals> &balanceOf(qint32 account) const;

    std::shared_ptr<clsFIBUKONTEN> m_accounts;
    platform::DataGrid *m_grid;
    basisSuchen *m_search;
    mutable QHash<qint32, std::optional<fibu::Totals>> m_balances;
};

} // namespace accounting::chart
