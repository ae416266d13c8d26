#pragma once
// "Etats-Pflege der Konten": every account of the year with its posted balance and its budgets of the current and
// the coming year; a budget is changed in the account dialog or proposed from the balance, for one account or for
// many at once.

#include <memory>
#include <QDialog>

class clsFIBUKONTEN;
class clsFIBUKONTENItem;

namespace platform {
class DataGrid;
}

namespace accounting::chart {

class fFIBUKontenrahmenEtats : public QDialog
{
    Q_OBJECT

public:
    explicit fFIBUKontenrahmenEtats(QWidget *parent = nullptr);

    std::shared_ptr<clsFIBUKONTEN> ParentObj() const { return m_accounts; }
    void setParentObj(const std::shared_ptr<clsFIBUKONTEN> &accounts);
    // The position of the current row's account in ParentObj; 0 without one.
    int CurrentColIndex() const;
    platform::DataGrid *grid() const { return m_grid; }

    // "Ändern": the account dialog on the current account.
    void XX_ShowProperties();
    // "Vorschlag": both budgets of the current account from its balance.
    void cmdVorschlag_Click();
    // "Alle vorschlagen": the proposal's options, then every account.
    void cmdAlleVorschlagen_Click();

private:
    void XX_DataToForm();
    // Saves the account's budgets without history; false (errors shown) when that failed.
    bool saveBudgets(clsFIBUKONTENItem &account);
    // The list read again, on the account at that position.
    void refill(int position);

    std::shared_ptr<clsFIBUKONTEN> m_accounts;
    platform::DataGrid *m_grid;
};

} // namespace accounting::chart
