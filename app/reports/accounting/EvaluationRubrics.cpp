/*
 * Prints evaluations of a booking year as trees of rubrics, each followed by a second document
 * with the accounts behind the actual figures. GUV, Haushaltsplan and Plan_IST differ only in what
 * they put into a RubricRun: columns, cell positions, headers and callbacks. runRubrics does the
 * common work: it opens the first document, lets rubricForest gather the figures, prints them
 * through summaryLines, then opens the evidence document and walks the same forest again with
 * accountEvidence, which queries each account's balance itself. missingRubrics stands apart from
 * the printing and words the message for a year whose rubrics have no accounts to evaluate.
 */
#include "AccountingReports.h"
#include "Evaluations.h"
#include "RubricTree.h"

#include "fibu/masterdata/clsFIBUAUSWERTUNGSGRUPPEN.h"
#include "fibu/masterdata/clsFIBUAUSWERTUNGSGRUPPENItem.h"
#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "fibu/masterdata/clsFIBUPLANBETRAEGEItem.h"
#include "fibu/posting/AccountBalance.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "spooler/clsDruckspooler.h"

#include <algorithm>

namespace accreports {

namespace {

// Summary and evidence headers pass the same geometry, so titles and captions line up across both
// documents.
const HeaderGeometry kRubricGeometry{12, 10, 15, 19, 2};
// Type size of ordinary lines; summaryLines adds 2 for the outermost headings, which gives 10.
constexpr qint16 kRubricBody = 8;

using Figures = std::vector<money::Amount>;

// An amount of a rubric line or result block, at its right edge; `always`: printed also when 0.
struct Cell
{
    float x;
    money::Amount value;
    bool always;
};

// What a rubric evaluation prints of a rubric's figures (column 0 the actual balance, then planned amounts): the
// cells of its own line, those of its result block with their double rules, and the word over the block.
struct RubricVariant
{
    // Selects the assigned accounts in accountEvidence through Konten(). It has to be the same
    // kind the run's figures pass to MySaldo, or the evidence would list other accounts than the
    // summary counted.
    QString kind;
    QString resultWord;
    // Both cell callbacks index into the figures without a check, so they may use only columns
    // below RubricRun::columns.
    std::function<std::vector<Cell>(const Figures &)> lineCells;
    std::function<std::vector<Cell>(const Figures &)> blockCells;
    // Start and end of each double rule; the ends match the right edges of the block's cells, as
    // {10, 12} does for a cell at 12.
    std::vector<std::pair<float, float>> blockRules;
};

// Looks at each column by itself rather than at their sum: {0, 500, 0} counts as non-zero although
// nothing was booked, and so does {100, -100}. A rubric that has only a planned amount therefore
// still gets printed.
bool anyNonZero(const Figures &figures)
{
    return std::any_of(figures.begin(), figures.end(), [](money::Amount v) { return v.sign() != 0; });
}

// Writes the amounts of one row and closes the row with the last cell, so callers may put a name
// in front with field() but must not end the row themselves. An empty `row` would leave the line
// open.
void cells(AccountingReport &report, const std::vector<Cell> &row, qint16 size, bool bold)
{
    for (size_t k = 0; k < row.size(); ++k) {
        const bool last = k + 1 == row.size();
        // A skipped amount leaves its column blank. If it is the last one, no lineEnd() follows,
        // so the row has to be closed here or the next text would land on the same line.
        if (!row[k].always && row[k].value.sign() == 0) {
            if (last)
                report.rowEnd();
            continue;
        }
        if (last)
            report.lineEnd(amountText(row[k].value), row[k].x, Right, size, bold);
        else
            report.field(amountText(row[k].value), row[k].x, Right, size, bold);
    }
}

// The closing block of a rubric: the variant's word and the rubric's name, or "VEREINSERGEBNIS" for the tree's
// root "Rubriken", with its figures over double rules.
void resultBlock(AccountingReport &report, const QString &word, const QString &name, const std::vector<Cell> &row,
                 const std::vector<std::pair<float, float>> &rules, qint16 size)
{
    report.rowEnd();
    // The root is recognised by its name alone; renaming that rubric in the master data would turn
    // its closing block into an ordinary one with the variant's word.
    if (name != QStringLiteral("Rubriken")) {
        // The word stands above the name and figures: the page breaks before the block, never inside it.
        report.keepTogether(2, size);
        report.lineEnd(word, 2, Left, size, true);
        report.field(name, 2, Left, size, true);
    } else {
        // The name is set in size 10 whatever `size` says; the figures beside it keep `size`.
        report.field(QStringLiteral("VEREINSERGEBNIS"), 2, Left, 10, true);
    }
    cells(report, row, size, true);
    for (const auto &[x1, x2] : rules)
        report.rule(x1, x2, true);
    report.rowEnd();
}

// The summary lines of the rubric's children (at `depth`) and their subtrees, then the rubric's result block for
// the top two levels.
void summaryLines(AccountingReport &report, const RubricVariant &variant, const RubricNode &node, int depth)
{
    // Prints depth first: a rubric's heading, its own figures, then its subtree. The block of
    // `node` comes after the loop, so a sum always stands below the lines it sums up.
    for (const RubricNode &child : node.children) {
        const QString name = child.rubric->NAME();
        // Headings exist only on the two outer levels, and only where the subtree has figures, so
        // empty branches leave no bare title behind.
        if (anyNonZero(child.below) && depth <= 1)
            report.lineEnd(name, 2, Left, depth == 0 ? kRubricBody + 2 : kRubricBody, depth == 0);
        if (anyNonZero(child.own)) {
            // From depth 2 on there is no heading, so the name shares the row with the figures. It
            // moves in by 0.3 per level: depth 2 starts at 2.6, depth 3 at 2.9.
            if (depth >= 2)
                report.field(name, 2 + 0.3f * depth, Left, kRubricBody);
            cells(report, variant.lineCells(child.own), kRubricBody, false);
        }
        summaryLines(report, variant, child, depth + 1);
    }
    // `depth` is that of the children, so the block appears for the top rubric (0) and its direct
    // children (1), while deeper rubrics end without a sum.
    if (depth <= 1 && anyNonZero(node.below))
        resultBlock(report, variant.resultWord, node.rubric->NAME(), variant.blockCells(node.below), variant.blockRules,
                    kRubricBody);
}

// Under each rubric of the children's subtrees its accounts with their balances and, for several accounts, their
// subtotal.
void accountEvidence(AccountingReport &report, const QString &kind, const RubricNode &node, int depth,
                     const fibu::SaldoFilter &base)
{
    // Starts with the children, so accounts assigned directly to the passed node are not listed.
    // The recursion runs for every child, even one without printed accounts, because rubrics
    // further down may have some.
    for (const RubricNode &child : node.children) {
        const auto accounts = child.rubric->Konten(kind);
        const qint32 n = accounts->CountAll();
        money::Amount subtotal;
        // Set by the first account with a balance. It makes the rubric's name appear once, and not
        // at all when every account is at zero.
        bool printed = false;
        for (qint32 j = 1; j <= n; ++j) {
            auto account = accounts->Item(j);
            // A fresh copy for each account keeps the period and booked state of `base` and
            // changes nothing but the account number.
            fibu::SaldoFilter filter = base;
            filter.Kontonummer = account->NR();
            const auto balance = report.club().FIBU.GetSaldo(filter);
            // Accounts without a result or with a balance of zero are left out, which keeps the
            // evidence to those that contribute to the figure.
            if (balance && balance->balance().sign() != 0) {
                if (!printed) {
                    // A rubric's name stands on the page of its first account.
                    report.keepTogether(2, kRubricBody);
                    report.lineEnd(child.rubric->NAME(), 2 + 0.3f * depth, Left, kRubricBody, true);
                }
                printed = true;
                report.field(QString::number(account->NR()), 4, Right, kRubricBody);
                report.field(account->NAME(), 5, Left, kRubricBody);
                // A single assigned account goes straight into the sum column at 19. With several,
                // each stands at 16 and the subtotal at 19: 100 and 50 give 150. What counts is
                // the number assigned, not printed, so one balance among three accounts still goes
                // to 16.
                report.field(amountText(balance->balance()), n == 1 ? 19 : 16, Right, kRubricBody);
                if (n > 1)
                    subtotal += balance->balance();
                report.rowEnd();
            }
            // Tested on the last account even if that one printed nothing, so the subtotal also
            // appears when the final balance is zero. Balances that cancel out, such as 100 and
            // -100, get no subtotal.
            if (j == n && subtotal.sign() != 0) {
                report.rule(14, 16);
                report.field(amountText(subtotal), 19, Right, kRubricBody);
            }
        }
        // Closes the subtotal's row where there is one; otherwise it ends an empty row after the
        // last account.
        if (printed)
            report.rowEnd();
        accountEvidence(report, kind, child, depth + 1, base);
    }
}

// A rubric without a plan entry for the year yields zero, which the line cells of the plan columns
// then leave blank.
money::Amount plannedAmount(clsFIBUAUSWERTUNGSGRUPPENItem &rubric, qint32 year)
{
    const auto planned = rubric.PlanbetragItem(year);
    return planned ? money::Amount::fromDouble(planned->BETRAG()) : money::Amount();
}

// The period whose bookings a plan year's actual values count: the client's fiscal year that begins in it.
FiscalBounds planYearPeriod(const AccountingClub &club, qint32 planYear)
{
    // Without a client, a year or the flag for a deviating fiscal year, the plan year is the
    // calendar year.
    auto client = club.FIBU.MyMandant();
    auto year = club.FIBU.MyBuchungsjahr();
    if (!client || !year || !year->KZABWEICHEND())
        return {QDate(planYear, 1, 1), QDate(planYear, 12, 31)};
    // The stored text holds day and month without a closing point: "1.7" becomes "1.7.2024". Text
    // that does not fit the pattern gives an invalid date, which runRubrics checks before it
    // limits the evidence to a period.
    const auto dayIn = [](const QString &dayMonth, qint32 y) {
        return QDate::fromString(dayMonth.trimmed() + QLatin1Char('.') + QString::number(y),
                                 QStringLiteral("d.M.yyyy"));
    };
    // A deviating fiscal year crosses the turn of the year, so its end lies in the following one:
    // "1.7" and "30.6" with plan year 2024 give 1.7.2024 to 30.6.2025.
    return {dayIn(client->WJ_VON(), planYear), dayIn(client->WJ_BIS(), planYear + 1)};
}

// The leading whole number of a text; 0 when it begins with none.
qint32 leadingNumber(const QString &text)
{
    // "2024/25" gives 2024 and "Plan 2024" gives 0, since reading stops at the first character
    // that is no digit. toInt() also returns 0 for an empty text or a number too large for an int.
    const QString trimmed = text.trimmed();
    int end = 0;
    while (end < trimmed.size() && trimmed[end].isDigit())
        ++end;
    return trimmed.left(end).toInt();
}

// Everything in which one evaluation differs from another. The callbacks are called while
// runRubrics runs and may hold references to the caller's locals, so a run must not outlive the
// function that fills it.
struct RubricRun
{
    QString procedure, firstName, evidenceTitle;
    RubricVariant variant;
    // Has to equal the number of amounts `figures` returns, and be at least 1, because column 0 is
    // read for the evidence totals.
    size_t columns;
    std::function<Figures(clsFIBUAUSWERTUNGSGRUPPENItem &, qint16 gebucht)> figures;
    std::function<void(AccountingReport &)> summaryHeader;
    std::function<void(AccountingReport &)> evidenceHeader;
    std::function<std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN>(clsFIBUBUCHUNGSJAHRItem &)> tops;
    // Limits the account balances of the evidence. It has to be the period `figures` uses for
    // column 0, or the two documents would show different totals.
    FiscalBounds actual;
};

// The captions at 16 and 19 stand over the columns in which accountEvidence puts single amounts
// and subtotals.
void evidenceCaptions(AccountingReport &report)
{
    report.captionBlock({{QStringLiteral("Konto"), 4, Right},
                         {QStringLiteral("Bezeichnung"), 5, Left},
                         {QStringLiteral("Euro"), 16, Right},
                         {QStringLiteral("Euro"), 19, Right}},
                        kRubricGeometry, 10);
}

// Returns false as soon as one of the two documents cannot be opened, otherwise what complete()
// reports. The forest is built once and serves both documents, so they show the same rubrics in
// the same order.
bool runRubrics(const AccountingClub &club, const EvaluationChoice &choice, const RubricRun &run)
{
    AccountingReport report(club, run.procedure);
    const auto year = openEvaluation(report, choice, run.firstName, true);
    if (!year)
        return false;
    // Used for the figures and for the evidence filter alike, so both count bookings in the same
    // state.
    const qint16 gebucht = bookedState(choice.datenauswahl);
    run.summaryHeader(report);
    const std::vector<RubricNode> forest =
        rubricForest(run.tops(*year), run.columns,
                     [&](clsFIBUAUSWERTUNGSGRUPPENItem &rubric) { return run.figures(rubric, gebucht); });
    report.field(QStringLiteral(" "), -1, Left, 10);
    for (const RubricNode &top : forest)
        summaryLines(report, run.variant, top, 0);

    // The second opening follows only after the whole summary has been written, since both
    // documents go through the same report object.
    if (!openEvaluation(report, choice, QStringLiteral("Kontennachweis"), false))
        return false;
    run.evidenceHeader(report);
    fibu::SaldoFilter base;
    base.Gebucht = gebucht;
    // Only a period with two valid dates restricts the balances; otherwise the filter keeps its
    // defaults.
    if (run.actual.von.isValid() && run.actual.bis.isValid()) {
        base.VON = run.actual.von;
        base.BIS = run.actual.bis;
    }
    for (const RubricNode &top : forest) {
        accountEvidence(report, run.variant.kind, top, 0, base);
        // The evidence closes with the actual balance alone, because planned amounts have no
        // accounts behind them. At zero the block is dropped, although the cell itself would
        // print.
        if (top.below[0].sign() != 0)
            resultBlock(report, run.variant.resultWord, top.rubric->NAME(), {{19, top.below[0], true}}, {{16, 19}}, 10);
    }
    return report.complete();
}

// Rows 1 and 2, a blank line, and the data selection with a blank line.
void titleAndSelection(AccountingReport &report, const QString &title, qint16 datenauswahl)
{
    report.titleRows(title, kRubricGeometry);
    report.headerBlank();
    report.headerText(dataSelectionText(datenauswahl), -1, kRubricBody, true, true);
    report.headerBlank();
}

void mandantRow(AccountingReport &report)
{
    report.headerText(QStringLiteral("Mandant: ") + (report.client() ? report.client()->KURZNAME() : QString()), -1, 10,
                      false, true);
}

// Whether the rubric or one below it has an account assigned for the kind; `any` tells whether it has rubrics below.
bool assignsAccounts(clsFIBUAUSWERTUNGSGRUPPENItem &rubric, const QString &kind, bool &any)
{
    // Accounts are looked for from the children downwards; those of the passed rubric itself do
    // not count, just as accountEvidence does not list them.
    const auto children = rubric.Auswertungsgruppen(false);
    for (const pattern::ItemPtr &entry : children->items()) {
        auto &child = static_cast<clsFIBUAUSWERTUNGSGRUPPENItem &>(*entry);
        // Only ever set, never cleared, so one variable can be passed through the whole recursion
        // and across several top rubrics.
        any = true;
        if (child.Konten(kind)->CountAll() > 0 || assignsAccounts(child, kind, any))
            return true;
    }
    return false;
}

} // namespace

// An empty result means there is nothing to report: an account was found, no year is open, or the
// kind is unknown. The kind is compared without regard to case.
QString missingRubrics(const AccountingClub &club, const QString &kind)
{
    const auto year = club.FIBU.MyBuchungsjahr();
    const QString upper = kind.toUpper();
    std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> tops;
    QString evaluation;
    if (!year)
        return QString();
    if (upper == QStringLiteral("GUV")) {
        tops = year->AuswertungsrubrikenGUV();
        evaluation = QStringLiteral("die Gewinn- und Verlustrechnung");
    } else if (upper == QStringLiteral("HH")) {
        tops = year->AuswertungsrubrikenHH();
        evaluation = QStringLiteral("den Haushaltsplan");
    } else if (upper == QStringLiteral("PI")) {
        tops = year->AuswertungsrubrikenPI();
        evaluation = QStringLiteral("den Plan-Ist-Vergleich");
    } else {
        return QString();
    }
    bool any = false;
    for (const pattern::ItemPtr &entry : tops->items())
        if (assignsAccounts(static_cast<clsFIBUAUSWERTUNGSGRUPPENItem &>(*entry), upper, any))
            return QString();
    // Two cases need different advice: without any rubrics below the top ones the user has to take
    // them over from another year, while existing rubrics only lack their accounts. `any` is
    // reliable here because the loop has visited every rubric when none had an account.
    if (!any)
        return QStringLiteral("Das Buchungsjahr %1 hat keine Auswertungsgruppen für %2. Sie können sie mit "
                              "\"Auswertungen von anderem Mandanten übernehmen...\" im Menü \"Extras\" aus einem "
                              "anderen Buchungsjahr übernehmen.")
            .arg(year->NAME(), evaluation);
    return QStringLiteral("Im Buchungsjahr %1 ist den Auswertungsgruppen für %2 kein Konto zugeordnet. Sie können die "
                          "Konten mit \"Zuordnung der Konten zu den Auswertungsrubriken...\" im Menü \"Stammdaten\" "
                          "zuordnen.")
        .arg(year->NAME(), evaluation);
}

// One column only, the balance of the chosen period. Lines put it at 16 and result blocks at 19,
// so sums stand apart from the items they add up.
bool GUV(const AccountingClub &club, const EvaluationChoice &choice)
{
    const QString period = QStringLiteral("Zeitraum: ") + longDate(QDateTime(choice.von, QTime())) +
                           QStringLiteral(" bis ") + longDate(QDateTime(choice.bis, QTime()));
    RubricRun run;
    run.procedure = QStringLiteral("GUV");
    run.firstName = QStringLiteral("Gewinn und Verlust");
    run.variant = {QStringLiteral("GUV"),
                   QStringLiteral("GEWINN/VERLUST"),
                   [](const Figures &f) {
                       return std::vector<Cell>{{16, f[0], true}};
                   },
                   [](const Figures &f) {
                       return std::vector<Cell>{{19, f[0], true}};
                   },
                   {{16, 19}}};
    run.columns = 1;
    run.actual = {choice.von, choice.bis};
    // `choice` is held by reference, which is enough because runRubrics finishes before this
    // function returns.
    run.figures = [&choice](clsFIBUAUSWERTUNGSGRUPPENItem &rubric, qint16 gebucht) {
        return Figures{rubric.MySaldo(QStringLiteral("GUV"), choice.von, choice.bis, gebucht)};
    };
    run.tops = [](clsFIBUBUCHUNGSJAHRItem &year) { return year.AuswertungsrubrikenGUV(); };
    run.summaryHeader = [&](AccountingReport &report) {
        titleAndSelection(report, QStringLiteral("GEWINN UND VERLUST (GUV)"), choice.datenauswahl);
        report.clientRows(10);
        report.headerBlank();
        report.headerText(period, -1, kRubricBody, false, true);
        report.headerBlank();
        report.headerRule(2, 19);
        report.headerBlank();
    };
    run.evidenceHeader = [&](AccountingReport &report) {
        titleAndSelection(report, QStringLiteral("KONTENNACHWEIS (GUV)"), choice.datenauswahl);
        mandantRow(report);
        report.headerBlank();
        report.headerText(period, -1, kRubricBody, false, true);
        report.headerBlank();
        evidenceCaptions(report);
    };
    return runRubrics(club, choice, run);
}

// Compares two plan years, taken from the beginning of `wert1` and `wert2`, with the actual result
// of the first. The second year contributes its plan only.
bool Haushaltsplan(const AccountingClub &club, const EvaluationChoice &choice)
{
    const qint32 p1 = leadingNumber(choice.wert1);
    const qint32 p2 = leadingNumber(choice.wert2);
    RubricRun run;
    run.procedure = QStringLiteral("Haushaltsplan");
    run.firstName = QStringLiteral("Haushaltsplan");
    // Columns: actual of plan year 1, plan of year 1, plan of year 2.
    const auto row = [](const Figures &f) {
        // The cells are not in column order: the actual balance f[0] comes last, at 19. For {0,
        // 500, 0} the line shows 500 at 12, nothing at 15 and a zero at 19.
        return std::vector<Cell>{{12, f[1], false}, {15, f[2], false}, {19, f[0], true}};
    };
    const auto block = [](const Figures &f) {
        // Same places as in the lines, but here zero plans print too, so a double rule never
        // stands under an empty column.
        return std::vector<Cell>{{12, f[1], true}, {15, f[2], true}, {19, f[0], true}};
    };
    run.variant = {QStringLiteral("HH"), QStringLiteral("HAUSHALT"), row, block, {{10, 12}, {13, 15}, {17, 19}}};
    run.columns = 3;
    run.actual = planYearPeriod(club, p1);
    // Reads the period through `run`, so `run.actual` must be set before runRubrics calls this,
    // and `run` must stay where it is. The order of the amounts is the one `row` and `block`
    // index.
    run.figures = [&run, p1, p2](clsFIBUAUSWERTUNGSGRUPPENItem &rubric, qint16 gebucht) {
        return Figures{rubric.MySaldo(QStringLiteral("HH"), run.actual.von, run.actual.bis, gebucht),
                       plannedAmount(rubric, p1), plannedAmount(rubric, p2)};
    };
    run.tops = [](clsFIBUBUCHUNGSJAHRItem &year) { return year.AuswertungsrubrikenHH(); };
    run.summaryHeader = [&](AccountingReport &report) {
        report.titleRows(QStringLiteral("HAUSHALTSPLAN"), kRubricGeometry);
        report.headerBlank();
        mandantRow(report);
        report.headerBlank();
        report.headerBlank();
        report.headerText(dataSelectionText(choice.datenauswahl), -1, kRubricBody, true, true);
        report.headerBlank();
        report.headerText(QStringLiteral("PLAN ") + QString::number(p1), 12, 10, true, false, Right);
        report.headerText(QStringLiteral("PLAN ") + QString::number(p2), 15, 10, true, false, Right);
        report.headerText(QStringLiteral("ERGEBNIS ") + QString::number(p1), 19, 10, true, true, Right);
        report.headerBlank();
        report.headerRule(2, 19);
        report.headerBlank();
    };
    run.evidenceHeader = [&](AccountingReport &report) {
        report.titleRows(QStringLiteral("KONTENNACHWEIS (HAUSHALT)"), kRubricGeometry);
        report.headerBlank();
        mandantRow(report);
        report.headerBlank();
        report.headerText(QStringLiteral("Zeitraum: %1 und %2").arg(p1).arg(p2), -1, kRubricBody, false, true);
        report.headerBlank();
        report.headerBlank();
        report.headerText(dataSelectionText(choice.datenauswahl), -1, kRubricBody, true, true);
        report.headerBlank();
        evidenceCaptions(report);
    };
    return runRubrics(club, choice, run);
}

// Sets one plan year against its actual result and shows what is left of the plan.
bool Plan_IST(const AccountingClub &club, const EvaluationChoice &choice)
{
    const qint32 p = leadingNumber(choice.wert1);
    RubricRun run;
    run.procedure = QStringLiteral("Plan_IST");
    run.firstName = QStringLiteral("Plan-Ist-Vergleich");
    // Columns: actual of the plan year, its plan.
    run.variant = {QStringLiteral("PI"),
                   QStringLiteral("PLAN-IST"),
                   [](const Figures &f) {
                       // The rest is plan minus actual: 500 planned and 420 booked leave 80, while
                       // 560 booked give -60. It prints even without a plan, so 120 booked on an
                       // unplanned rubric shows -120.
                       return std::vector<Cell>{{13, f[1], false}, {16, f[0], true}, {19, f[1] - f[0], true}};
                   },
                   [](const Figures &f) {
                       // Works on the summed figures, and since the rest is a plain difference it
                       // equals the sum of the single rests.
                       return std::vector<Cell>{{13, f[1], true}, {16, f[0], true}, {19, f[1] - f[0], true}};
                   },
                   {{11, 13}, {14, 16}, {17, 19}}};
    run.columns = 2;
    run.actual = planYearPeriod(club, p);
    run.figures = [&run, p](clsFIBUAUSWERTUNGSGRUPPENItem &rubric, qint16 gebucht) {
        return Figures{rubric.MySaldo(QStringLiteral("PI"), run.actual.von, run.actual.bis, gebucht),
                       plannedAmount(rubric, p)};
    };
    run.tops = [](clsFIBUBUCHUNGSJAHRItem &year) { return year.AuswertungsrubrikenPI(); };
    run.summaryHeader = [&](AccountingReport &report) {
        report.titleRows(QStringLiteral("Plan-Ist-Vergleich"), kRubricGeometry);
        report.headerBlank();
        report.clientRows(10);
        report.headerBlank();
        report.headerText(dataSelectionText(choice.datenauswahl), -1, kRubricBody, true, true);
        report.headerBlank();
        report.headerText(QStringLiteral("PLAN ") + QString::number(p), 13, 10, true, false, Right);
        report.headerText(QStringLiteral("ERGEBNIS ") + QString::number(p), 16, 10, true, false, Right);
        report.headerText(QStringLiteral("REST ") + QString::number(p), 19, 10, true, true, Right);
        report.headerBlank();
        report.headerRule(2, 19);
        report.headerBlank();
    };
    run.evidenceHeader = [&](AccountingReport &report) {
        report.titleRows(QStringLiteral("KONTENNACHWEIS (PLAN-IST)"), kRubricGeometry);
        report.headerBlank();
        report.clientRows(10);
        report.headerBlank();
        report.headerText(QStringLiteral("Zeitraum: ") + QString::number(p), -1, kRubricBody, false, true);
        report.headerBlank();
        evidenceCaptions(report);
    };
    return runRubrics(club, choice, run);
}

// Preview is called whatever the result; the caller learns from the return value whether the
// report was complete. The other two print functions below work the same way.
bool printGUV(const AccountingClub &club, const EvaluationChoice &choice)
{
    const bool complete = GUV(club, choice);
    club.Drucker.Preview();
    return complete;
}

bool printHaushaltsplan(const AccountingClub &club, const EvaluationChoice &choice)
{
    const bool complete = Haushaltsplan(club, choice);
    club.Drucker.Preview();
    return complete;
}

bool printPlanIst(const AccountingClub &club, const EvaluationChoice &choice)
{
    const bool complete = Plan_IST(club, choice);
    club.Drucker.Preview();
    return complete;
}

} // namespace accreports
