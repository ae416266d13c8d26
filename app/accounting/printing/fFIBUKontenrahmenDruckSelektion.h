#pragma once
// The range of account numbers the printed chart of accounts covers ("Selektion"): from 1 to 9999 unless the user
// narrows it; "Druck starten" prints the chart of that range and shows its preview.

#include "reports/accounting/AccountingReports.h"

#include <QDialog>

class basisTextbox;

namespace accounting::printing {

class fFIBUKontenrahmenDruckSelektion : public QDialog
{
    Q_OBJECT
public:
    explicit fFIBUKontenrahmenDruckSelektion(QWidget *parent = nullptr);

    // The typed bounds; a bound that is no number is 1 and 9999.
    qint32 firstAccount() const;
    qint32 lastAccount() const;

private:
    basisTextbox *m_von, *m_bis;
};

// The dialog, then the chart of the chosen range; false when the user cancelled or the printout failed.
bool Print_Kontenplan(const accreports::AccountingClub &club, QWidget *parent);

} // namespace accounting::printing
