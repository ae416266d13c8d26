#pragma once
// The print dialog of the account sheets: the closed batches of the current fiscal year (those whose sheets are
// printed marked in colour) and an account range; "Drucken" prints the sheets of the chosen batches, each opening
// with the figures of the batches listed above them, "Beginn von vorn" starts the series of sheets anew.

#include "accounting/printing/PrintingBatches.h"

#include <QDialog>

class basisTextbox;

namespace accounting::printing {

class fFIBUKontoblaetterDruck : public QDialog
{
    Q_OBJECT
public:
    fFIBUKontoblaetterDruck(const accreports::AccountingClub &club, QWidget *parent = nullptr);

    // The batches listed, read afresh.
    void reload();

    void cmdDrucken_Click();
    void cmdDruckVonVorn_Click();

private:
    accreports::AccountingClub m_club;
    std::vector<BatchRow> m_rows;
    platform::DataGrid *m_grid;
    basisTextbox *m_von;
    basisTextbox *m_bis;
};

// What the accounting window's menu calls: the dialog over the current year's closed batches, modal.
void openKontoblaetterDruck(const accreports::AccountingClub &club, QWidget *parent);

} // namespace accounting::printing
