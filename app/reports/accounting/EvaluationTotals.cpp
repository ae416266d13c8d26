/*
 * Prints the list of totals and balances over the chart of accounts as two documents: first the
 * movements of the period and of the year up to its end, then opening values and closing balances.
 * Summensaldenliste builds account filters from one base filter, queries the totals and hands four
 * amounts per account to a ClassedLines object, which prints the line and keeps the sums. Each
 * document has its own ClassedLines, fed in ascending account number and closed with finish().
 */
#include "Evaluations.h"

#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "fibu/posting/AccountBalance.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "spooler/clsDruckspooler.h"

#include <array>

namespace accreports {

namespace {

// Never changed itself: the header works on a copy, because the rule starts at a different place
// in each document.
const HeaderGeometry kListGeometry{12, 10, 15, 19, 2};
// Right edges of the four amount columns; the index is also that of the amounts in a Four, so
// values, class sums and totals share one order.
constexpr std::array<float, 4> kListAmountX{10, 13, 16, 19};
constexpr qint16 kListSize = 10;

using Four = std::array<money::Amount, 4>;

// The class of an account number: its first digit from four digits on, else 0.
qint32 accountClass(qint32 nr)
{
    // 1200 belongs to class 1 and 400 to class 0, since a number below 1000 lacks the leading
    // digit that would name its class.
    const QString digits = QString::number(nr);
    return digits.size() > 3 ? digits.left(1).toInt() : 0;
}

// The account lines of one document with their class subtotals and the grand total.
class ClassedLines
{
public:
    ClassedLines(AccountingReport &report, float ruleStart) : m_report(report), m_ruleStart(ruleStart) {}

    // Accounts have to arrive sorted by number. A change of class is noticed only by comparison
    // with the line before, so unsorted accounts would split a class into several subtotals.
    void line(const clsFIBUKONTENItem &account, const Four &values)
    {
        const qint32 klass = accountClass(account.NR());
        // The finished class is closed before the new account is written, so its subtotal lies
        // between the two: after 400 and 800, the arrival of 1200 prints the sum of class 0.
        // Before the first line there is nothing to close.
        if (klass != m_previousClass && m_printed > 0)
            closeClass();
        m_previousClass = klass;
        m_report.field(number4(account.NR()), -1, Left, kListSize);
        m_report.field(account.NAME().left(20), 3.5f, Left, kListSize);
        // Only positive amounts are printed and added, so the sums match what stands on the paper.
        // Callers must put a negative balance into the proper column as a positive amount.
        for (size_t k = 0; k < values.size(); ++k)
            if (values[k].sign() > 0) {
                m_report.field(amountText(values[k]), kListAmountX[k], Right, kListSize);
                m_classSums[k] += values[k];
            }
        m_report.rowEnd();
        ++m_printed;
    }

    // To be called once, after the last account. The last class is still open then, and the grand
    // total is complete only after closeClass() has added it.
    void finish()
    {
        closeClass();
        m_report.rowEnd();
        m_report.rule(m_ruleStart, kListAmountX.back());
        m_report.rowEnd();
        m_report.field(QStringLiteral("*** Gesamt"), -1, Left, kListSize, true);
        for (size_t k = 0; k < m_total.size(); ++k)
            m_report.field(amountText(m_total[k]), kListAmountX[k], Right, kListSize, true);
        m_report.rowEnd();
        for (const float right : kListAmountX)
            m_report.rule(right - 2, right, true);
    }

    const Four &total() const { return m_total; }

private:
    // Prints the subtotal, moves it into the grand total and clears it. Amounts reach the total
    // only this way, so each is counted once.
    void closeClass()
    {
        m_report.field(QStringLiteral("*** Summe Klasse ") + QString::number(m_previousClass), -1, Left, kListSize,
                       true);
        for (size_t k = 0; k < m_classSums.size(); ++k)
            if (m_classSums[k].sign() > 0)
                m_report.field(amountText(m_classSums[k]), kListAmountX[k], Right, kListSize, true);
        m_report.rowEnd();
        m_report.rowEnd();
        for (size_t k = 0; k < m_total.size(); ++k)
            m_total[k] += m_classSums[k];
        m_classSums = {};
    }

    // Held by reference: the report must outlive this object.
    AccountingReport &m_report;
    float m_ruleStart;
    Four m_classSums, m_total;
    // The starting value matters only if no line is ever printed; finish() then names class 1 in
    // its subtotal row.
    qint32 m_previousClass = 1;
    int m_printed = 0;
};

} // namespace

bool Summensaldenliste(const AccountingClub &club, const EvaluationChoice &choice)
{
    AccountingReport report(club, QStringLiteral("Summensaldenliste"));
    const auto year = openEvaluation(report, choice, QStringLiteral("Summensaldenliste"), true);
    if (!year)
        return false;
    // A single valid date is not enough: without both, no period is set in the filters and the
    // heading shows the date up to which the year is booked.
    const bool withPeriod = choice.von.isValid() && choice.bis.isValid();
    const QString asOf = withPeriod ? shortDate(QDateTime(choice.bis, QTime())) : year->GebuchtBis();
    const std::vector<Column> columns{{QStringLiteral("Nr."), -1, Left},
                                      {QStringLiteral("Bezeichnung"), 3.5f, Left},
                                      {QStringLiteral("SOLL"), kListAmountX[0], Right},
                                      {QStringLiteral("HABEN"), kListAmountX[1], Right},
                                      {QStringLiteral("SOLL"), kListAmountX[2], Right},
                                      {QStringLiteral("HABEN"), kListAmountX[3], Right}};
    // Has to run after each openEvaluation() and before the first line. `second` switches the
    // captions and leaves out the row with the fiscal year's name.
    const auto header = [&](bool second) {
        report.titleRows(QStringLiteral("SUMMEN- UND SALDENLISTE  per  ") + asOf, kListGeometry);
        const QString client =
            QStringLiteral("Mandant: ") + (report.client() ? report.client()->KURZNAME() : QString());
        report.headerText(client, -1, kListSize, false, !second);
        if (!second)
            report.headerText(QStringLiteral("Wirtschaftsjahr: ") + year->NAME(), -1, kListSize, false, true);
        report.headerBlank();
        report.headerText(QStringLiteral("Basiswährung: EUR"), -1, kListSize, true, true);
        report.headerBlank();
        report.headerBlank();
        report.headerText(dataSelectionText(choice.datenauswahl), -1, kListSize, true, true);
        report.headerBlank();
        if (second)
            report.headerText(QStringLiteral("Eröffnungsbilanzwerte"), 9.3f, kListSize, true, false);
        else if (withPeriod)
            report.headerText(QStringLiteral("Summe für ") + conv::Format(choice.von, QStringLiteral("mmm")) +
                                  QStringLiteral(" bis ") + conv::Format(choice.bis, QStringLiteral("mmm")),
                              8.3f, kListSize, true, false);
        else
            report.headerText(QStringLiteral("Summe für ") +
                                  conv::Format(platform::now().date(), QStringLiteral("mmmm")),
                              9.3f, kListSize, true, false);
        report.headerText((second ? QStringLiteral("Saldo per ") : QStringLiteral("Summe per ")) + asOf, 15.25f,
                          kListSize, true, true);
        report.headerBlank();
        HeaderGeometry rule = kListGeometry;
        // The same starts, 2 and 1, are passed to the two ClassedLines, so the rule above the
        // grand total begins where the header's does.
        rule.RuleStart = second ? 1 : 2;
        report.captionBlock(columns, rule, kListSize);
    };

    fibu::SaldoFilter base;
    base.Gebucht = bookedState(choice.datenauswahl);
    if (withPeriod) {
        base.VON = choice.von;
        base.BIS = choice.bis;
    }
    // What stands "per" the period's last day counts from the fiscal year's first day.
    fibu::SaldoFilter asOfEnd = base;
    // For a period from April to June in a year starting in January, the "per" columns cover
    // January to June. Without a period both filters are alike and the two pairs of columns show
    // the same amounts.
    if (withPeriod)
        asOfEnd.VON = year->VON().date();
    // Takes the filter by value, and turns a missing result into empty totals so the loops need no
    // case of their own for it.
    const auto query = [&club](fibu::SaldoFilter filter) {
        return club.FIBU.GetSaldo(filter).value_or(fibu::Totals{});
    };

    header(false);
    // The ascending order is what ClassedLines relies on for its subtotals. Both documents read
    // the same chart.
    auto chart = year->Kontenrahmen(QStringLiteral("SELECT * FROM KONTEN ORDER BY NR ASC"));
    // The period's sums, and beside them those up to the period's last day: the movements of the year, every
    // account alike. The opening balances, a tax account's too, stand in their own column of the second document;
    // counted here on the tax accounts alone, they swelled their sums and the totals no longer balanced.
    ClassedLines first(report, 2);
    for (qint32 i = 1; i <= chart->CountAll(); ++i) {
        auto account = chart->Item(i);
        if (!account)
            continue;
        fibu::SaldoFilter inPeriod = base;
        inPeriod.Kontonummer = account->NR();
        inPeriod.MitEBWerte = false;
        fibu::SaldoFilter sinceStart = inPeriod;
        sinceStart.VON = asOfEnd.VON;
        const fibu::Totals a = query(inPeriod);
        const fibu::Totals b = query(sinceStart);
        // Decided by the year's movements, not the period's: an account booked only before the
        // period still appears, with its first two columns blank.
        if (b.debit.sign() <= 0 && b.credit.sign() <= 0)
            continue;
        first.line(*account, {a.debit, a.credit, b.debit, b.credit});
    }
    first.finish();

    if (!openEvaluation(report, choice, QStringLiteral("Summensaldenliste #2"), false))
        return false;
    header(true);
    ClassedLines second(report, 1);
    for (qint32 i = 1; i <= chart->CountAll(); ++i) {
        auto account = chart->Item(i);
        if (!account)
            continue;
        fibu::SaldoFilter opening = asOfEnd;
        opening.Kontonummer = account->NR();
        opening.MitEBWerte = true;
        // Copied before NurEBWerte is set, so `balance` covers opening values and movements while
        // `opening` is narrowed to the opening values. Swapping the two lines would make both
        // queries the same.
        fibu::SaldoFilter balance = opening;
        opening.NurEBWerte = true;
        const fibu::Totals c = query(opening);
        const fibu::Totals d = query(balance);
        // Tests for rows rather than the amount, so an account whose bookings cancel out to zero
        // stays in the list.
        if (d.rows <= 0)
            continue;
        // The sign is dropped because ClassedLines skips negative amounts; the side decides the
        // column instead. A balance of 300 on side "S" goes to 16, otherwise to 19.
        const money::Amount saldo = d.balance().abs();
        const bool debitSide = d.side() == QStringLiteral("S");
        second.line(*account,
                    {c.debit, c.credit, debitSide ? saldo : money::Amount(), debitSide ? money::Amount() : saldo});
    }
    second.finish();
    return report.complete();
}

bool printSummensaldenliste(const AccountingClub &club, const EvaluationChoice &choice)
{
    const bool complete = Summensaldenliste(club, choice);
    // Unlike the rubric evaluations, an incomplete list is not previewed.
    if (complete)
        club.Drucker.Preview();
    return complete;
}

} // namespace accreports
