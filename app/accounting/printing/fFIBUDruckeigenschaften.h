#pragma once
// The print dialog of the evaluations: the period (a month, a quarter, the fiscal year or a range of dates), which
// bookings count (posted, unposted or all), the margins; for the budget reports two plan years in place of the
// month and quarter. The report kind ("GUV", "HH", "PI" or empty, in any case) adapts the fields.

#include "accounting/printing/CostPrintPeriod.h"
#include "reports/accounting/Evaluations.h"

#include <QDialog>

class QComboBox;
class QRadioButton;
class basisTextbox;

namespace accounting::printing {

class fFIBUDruckeigenschaften : public QDialog
{
    Q_OBJECT
public:
    fFIBUDruckeigenschaften(const accreports::AccountingClub &club, QWidget *parent = nullptr);

    void LoadData(const QString &kind);
    bool Cancel() const { return m_cancel; }
    // The first and last day of the chosen period; for the plan kinds the month option's period.
    accreports::FiscalBounds Zeitraum() const;
    // 1 all bookings, 2 posted ones only, 3 unposted ones only.
    qint16 Datenauswahl() const;
    // The month entry, or plan year 1; the quarter entry, or plan year 2.
    QString Wert1() const;
    QString Wert2() const;
    // The choices as the evaluations take them.
    accreports::EvaluationChoice choice() const;

    void cmdVorschau_Click();

private:
    bool planKind() const;

    accreports::FiscalBounds m_year;
    QString m_kind;
    bool m_cancel = false;
    PeriodFields m_period;
    PageFields m_page;
    QComboBox *m_txtSortierung;
    QRadioButton *m_verbuchte, *m_nichtVerbuchte, *m_alle;
};

// What the accounting window's menu calls: the dialog for the kind, then, unless the user cancelled, the report
// and its preview. An evaluation by rubrics that the year cannot print says why instead.
void printEvaluation(const accreports::AccountingClub &club, const QString &kind,
                     bool (*report)(const accreports::AccountingClub &, const accreports::EvaluationChoice &),
                     QWidget *parent);

} // namespace accounting::printing
