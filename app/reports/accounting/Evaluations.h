#pragma once
// The accounting's evaluations of a fiscal year: what the board and the tax adviser read of the books as a whole.
// Each report fills the club's spooler and returns whether its documents are complete; the print functions further
// down also open the preview.

#include "AccountingReportKit.h"

#include "fibu/root/FiscalCalendar.h"

#include <QDate>

namespace accreports {

// What the evaluations' print dialog hands to a report.
struct EvaluationChoice
{
    QDate von, bis; // the period; invalid dates: none given
    float links = 2, oben = 1, unten = 2;
    qint16 datenauswahl = 2; // 1 all bookings, 2 posted ones only, 3 unposted ones only
    QString wert1, wert2;    // the plan years of the budget reports, as the dialog shows them
};

// What the budget/actual comparison's print dialog hands to the report.
struct AccountBudgetChoice
{
    QDate von, bis; // the period; invalid dates: the whole year
    float links = 2, oben = 1, unten = 2;
    qint32 bilGuv = 0; // 0 every account, 1 balance-sheet accounts, 2 profit-and-loss accounts
    qint32 vonKonto = 1, bisKonto = 999999;
};

// The booked-state code of the balance query for a data selection, and the header line that names it.
qint16 bookedState(qint16 datenauswahl);
QString dataSelectionText(qint16 datenauswahl);
// Opens a portrait document of an evaluation with the chosen margins; the current fiscal year, none (the report
// failed) without one.
std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> openEvaluation(AccountingReport &report, const EvaluationChoice &choice,
                                                        const QString &name, bool clears);

// Per account its debit and credit in the period and from the fiscal year's start to the period's end (first
// document), its opening values and its balance (second document), with subtotals per account class.
bool Summensaldenliste(const AccountingClub &club, const EvaluationChoice &choice);

// Per account its balance over the period on its side, the balance-sheet accounts ("Vermögensbilanz") beside the
// others ("Erfolgsbilanz"), with the column sums and each part's net balance; nothing without a period.
bool SuSa(const AccountingClub &club, const EvaluationChoice &choice);

// Per profit-and-loss rubric its balance over the period, with the result of each of the top two levels (first
// document), and under each rubric its accounts (second document, "Kontennachweis").
bool GUV(const AccountingClub &club, const EvaluationChoice &choice);
// The budget rubrics with the planned amounts of two plan years and the actual result of the first.
bool Haushaltsplan(const AccountingClub &club, const EvaluationChoice &choice);
// The plan/actual rubrics with plan, actual result and rest of one plan year.
bool Plan_IST(const AccountingClub &club, const EvaluationChoice &choice);
// Why the current year cannot print an evaluation by its rubrics of the kind ("GUV", "HH" or "PI"): it has no
// rubrics below the kind's top-level rubric, or no account is assigned to one; an empty text when it can (and for
// any other kind). The evaluation would print its headings only.
QString missingRubrics(const AccountingClub &club, const QString &kind);
// The rubrics of a kind ("GUV", "HH" or "PI", any case; any other text: profit and loss) as an indented tree, each
// with its accounts for that kind.
bool Auswertungsrubriken(const AccountingClub &club, const QString &kind);

// Per account of the range its budget for the year, its actual balance of the year and of the period (posted
// bookings, credit positive), and the budget less the period's actual.
bool SollIstVergleich(const AccountingClub &club, const AccountBudgetChoice &choice);

// The VAT advance return of a period (the VAT period dialog's): output tax per key, input tax per key and posted
// by hand, the advance payment, over the closed batches ending in the period; then a value sheet per batch.
bool UmsatzsteuerVoranmeldung(const AccountingClub &club, const fibu::VatPeriod &period);
// What one batch contributes to VAT, by tax key and by tax account, and the advance payment of the VAT period the
// batch ends in, over the posted batches of that period up to this one.
bool UmsatzsteuerWerteblattStapel(const AccountingClub &club, const clsFIBUSTAPELItem &batch);

// The report, then the preview: for the totals-and-balances list only when it came out complete, for the others
// also on what a failed run built.
bool printSummensaldenliste(const AccountingClub &club, const EvaluationChoice &choice);
bool printSuSa(const AccountingClub &club, const EvaluationChoice &choice);
bool printGUV(const AccountingClub &club, const EvaluationChoice &choice);
bool printHaushaltsplan(const AccountingClub &club, const EvaluationChoice &choice);
bool printPlanIst(const AccountingClub &club, const EvaluationChoice &choice);
bool printAuswertungsrubriken(const AccountingClub &club, const QString &kind);
bool printSollIstVergleich(const AccountingClub &club, const AccountBudgetChoice &choice);
bool printUmsatzsteuerVoranmeldung(const AccountingClub &club, const fibu::VatPeriod &period);

} // namespace accreports
