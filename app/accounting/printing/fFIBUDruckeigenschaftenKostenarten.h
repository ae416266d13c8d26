#pragma once
// The print dialog of the accounts by cost centre and by cost unit: the posted batches (all chosen at first), the
// account range, the range of cost centres or units and the voucher dates. Dates left open stand for the fiscal
// year's own first and last day; an end before the start, or a date outside the fiscal year, is refused.

#include "accounting/printing/PrintingBatches.h"
#include "reports/accounting/AccountingReports.h"

#include <QDialog>

class basisTextbox;

namespace accounting::printing {

class fFIBUDruckeigenschaftenKostenarten : public QDialog
{
    Q_OBJECT
public:
    fFIBUDruckeigenschaftenKostenarten(const accreports::AccountingClub &club, QWidget *parent = nullptr);

    // 1: the range is of cost centres, any other value: of cost units.
    void SetKostenart(qint16 art);
    // Lists the batches, every one chosen, and empties the dates.
    void setBatches(const std::vector<BatchRow> &rows);
    bool Cancel() const { return m_cancel; }
    accreports::CostTypeChoice choice() const;

    void cmdVorschau_Click();

private:
    accreports::AccountingClub m_club;
    accreports::FiscalBounds m_year;
    std::vector<BatchRow> m_rows;
    bool m_cancel = false;
    platform::DataGrid *m_grid;
    basisTextbox *m_kontoVon, *m_kontoBis, *m_von, *m_bis, *m_datumVon, *m_datumBis;
};

// What the accounting window's menu calls: the dialog over the posted batches, then the report when the user asked
// for the preview. True when the user cancelled. TYP 1 cost centres, 2 cost units.
bool printKostenartenListe(const accreports::AccountingClub &club, qint32 typ, QWidget *parent);

} // namespace accounting::printing
