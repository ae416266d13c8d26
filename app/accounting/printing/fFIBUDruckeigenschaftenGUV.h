#pragma once
// The print dialog of the budget/actual comparison per account: the period (a month, a quarter, the fiscal year or
// a range of dates), the range of account numbers, the kind of accounts (both, balance-sheet or profit-and-loss
// accounts) and the margins.

#include "accounting/printing/CostPrintPeriod.h"
#include "reports/accounting/Evaluations.h"

#include <QDialog>

class basisTextbox;

namespace accounting::printing {

class fFIBUDruckeigenschaftenGUV : public QDialog
{
    Q_OBJECT
public:
    fFIBUDruckeigenschaftenGUV(const accreports::AccountingClub &club, QWidget *parent = nullptr);

    void LoadData();
    bool Cancel() const { return m_cancel; }
    accreports::FiscalBounds Zeitraum() const;
    // 0 every account, 1 balance-sheet accounts, 2 profit-and-loss accounts.
    qint32 Einschraenkung() const;
    // The whole number the field's text begins with, to the nearest; 0 when it begins with none.
    qint32 vonKonto() const;
    qint32 bisKonto() const;
    // The choices as the report takes them.
    accreports::AccountBudgetChoice choice() const;

    void cmdVorschau_Click();

private:
    accreports::FiscalBounds m_year;
    bool m_cancel = false;
    PeriodFields m_period;
    PageFields m_page;
    basisTextbox *m_von, *m_bis, *m_auswahl;
};

// What the accounting window's menu calls: the dialog, then, unless the user cancelled, the report and its preview.
void printSollIstVergleich(const accreports::AccountingClub &club, QWidget *parent);

} // namespace accounting::printing
