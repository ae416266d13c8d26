#pragma once
// The print dialog of the cost centre and cost unit reports: the period (a month, a quarter, the fiscal year or a
// range of dates), the range of numbers, the booking evidence and the margins. Dates left open stand for the fiscal
// year's own first and last day; an end before the start, or a date outside the fiscal year, is refused.

#include "accounting/printing/CostPrintPeriod.h"
#include "reports/accounting/AccountingReports.h"

#include <QDialog>

class QComboBox;
class QRadioButton;
class basisCheckbox;
class basisTextbox;

namespace accounting::printing {

class fFIBUDruckeigenschaftenKostenstellen : public QDialog
{
    Q_OBJECT
public:
    fFIBUDruckeigenschaftenKostenstellen(const accreports::AccountingClub &club, QWidget *parent = nullptr);

    void LoadData();
    void setchkBuchungsnachweisVisible(bool value);
    void setMyCaption(const QString &value);
    bool Cancel() const { return m_cancel; }
    // The choices as the reports take them.
    accreports::CostChoice choice() const;

    void cmdVorschau_Click();

private:
    accreports::AccountingClub m_club;
    accreports::FiscalBounds m_year;
    bool m_cancel = false;
    PeriodFields m_period;
    PageFields m_page;
    basisTextbox *m_von, *m_bis;
    basisCheckbox *m_nachweis;
};

// What the accounting window's menu calls: the dialog, then the report when the user asked for the preview. True
// when the user cancelled. TYP 1 cost centres, 2 cost units.
bool printKostengruppenListe(const accreports::AccountingClub &club, qint32 typ, QWidget *parent);
bool printKostengruppenKostenartenListe(const accreports::AccountingClub &club, qint32 typ, QWidget *parent);

} // namespace accounting::printing
