/*
 * Prints the profit and loss statement as two reports: a summary along the rubric tree, then the
 * accounts behind each rubric. GUV builds the tree once, with one balance per rubric, and both
 * reports walk it recursively, so their result blocks show the same figures. The account balances
 * of the second report are queried one by one, through a filter set up from the same choice. The
 * second report is opened without clearing and so has to come after the first.
 */
#include "Evaluations.h"
#include "RubricTree.h"

#include "fibu/masterdata/clsFIBUAUSWERTUNGSGRUPPEN.h"
#include "fibu/masterdata/clsFIBUAUSWERTUNGSGRUPPENItem.h"
#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "fibu/posting/AccountBalance.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "spooler/clsDruckspooler.h"

namespace accreports {

namespace {

const HeaderGeometry kGuvGeometry{12, 10, 15, 19, 2};
constexpr qint16 kGuvBody = 8;
// Passed to both MySaldo and Konten, so that rubric balances and listed accounts refer to the same
// kind of evaluation.
const QString kGuvKind = QStringLiteral("GUV");

// The closing block of a rubric: "GEWINN/VERLUST" and its name, or "VEREINSERGEBNIS" for the tree's root
// "Rubriken", with the result under a double rule.
void resultBlock(AccountingReport &report, const QString &name, money::Amount result, qint16 size)
{
    report.rowEnd();
    // The root is recognised by its name alone; under another name it would get an ordinary
    // GEWINN/VERLUST block.
    if (name != QStringLiteral("Rubriken")) {
        report.lineEnd(QStringLiteral("GEWINN/VERLUST"), 2, Left, size, true);
        report.field(name, 2, Left, size, true);
    } else {
        report.field(QStringLiteral("VEREINSERGEBNIS"), 2, Left, 10, true);
    }
    report.lineEnd(amountText(result), 19, Right, size, true);
    report.rule(16, 19, true);
    report.rowEnd();
}

// The summary lines of the rubric's children (at `depth`) and their subtrees, then the rubric's result block for
// the top two levels.
void summaryLines(AccountingReport &report, const RubricNode &node, int depth)
{
    for (const RubricNode &child : node.children) {
        const QString name = child.rubric->NAME();
        // Depth 0 means the children of a top rubric. Depths 0 and 1 get a heading line, bold and
        // in size 10 at depth 0; deeper names stand beside their own amount, indented by 0.3 per
        // level, so depth 2 starts at 2.6.
        if (child.below[0].sign() != 0 && depth <= 1)
            report.lineEnd(name, 2, Left, depth == 0 ? kGuvBody + 2 : kGuvBody, depth == 0);
        if (child.own[0].sign() != 0) {
            if (depth >= 2)
                report.field(name, 2 + 0.3f * depth, Left, kGuvBody);
            report.lineEnd(amountText(child.own[0]), 16, Right, kGuvBody);
        }
        summaryLines(report, child, depth + 1);
    }
    // Runs after the recursion, so inner rubrics close before the outer one. Here depth 0 means
    // node is a top rubric and 1 that it is a child of one; further down no block is printed.
    if (depth <= 1 && node.below[0].sign() != 0)
        resultBlock(report, node.rubric->NAME(), node.below[0], kGuvBody);
}

// Under each rubric of the children's subtrees its accounts with their balances and, for several accounts, their
// subtotal.
void accountEvidence(AccountingReport &report, const RubricNode &node, int depth, const fibu::SaldoFilter &base)
{
    for (const RubricNode &child : node.children) {
        const auto accounts = child.rubric->Konten(kGuvKind);
        // Counts the assigned accounts with or without a balance, and so fixes the layout: a
        // single account's balance goes straight to the column at 19, several go to 16 with their
        // subtotal at 19.
        const qint32 n = accounts->CountAll();
        money::Amount subtotal;
        bool printed = false;
        for (qint32 j = 1; j <= n; ++j) {
            auto account = accounts->Item(j);
            fibu::SaldoFilter filter = base;
            filter.Kontonummer = account->NR();
            const auto balance = report.club().FIBU.GetSaldo(filter);
            if (balance && balance->balance().sign() != 0) {
                // The name waits for the first account with a balance, so a rubric without one
                // leaves no heading.
                if (!printed)
                    report.lineEnd(child.rubric->NAME(), 2 + 0.3f * depth, Left, kGuvBody, true);
                printed = true;
                report.field(QString::number(account->NR()), 4, Right, kGuvBody);
                report.field(account->NAME(), 5, Left, kGuvBody);
                report.field(amountText(balance->balance()), n == 1 ? 19 : 16, Right, kGuvBody);
                if (n > 1)
                    subtotal += balance->balance();
                report.rowEnd();
            }
            // Checked at the last account even if that one has no balance, since earlier ones may
            // have filled the subtotal. Balances of 300 and -100 print 200; 300 and -300 print no
            // subtotal.
            if (j == n && subtotal.sign() != 0) {
                report.rule(14, 16);
                report.field(amountText(subtotal), 19, Right, kGuvBody);
            }
        }
        if (printed)
            report.rowEnd();
        // Goes on even if this rubric printed nothing, because rubrics below it may have accounts
        // with balances.
        accountEvidence(report, child, depth + 1, base);
    }
}

} // namespace

bool GUV(const AccountingClub &club, const EvaluationChoice &choice)
{
    AccountingReport report(club, QStringLiteral("GUV"));
    const auto year = openEvaluation(report, choice, QStringLiteral("Gewinn und Verlust"), true);
    if (!year)
        return false;
    const qint16 gebucht = bookedState(choice.datenauswahl);
    const QString period = QStringLiteral("Zeitraum: ") + longDate(QDateTime(choice.von, QTime())) +
                           QStringLiteral(" bis ") + longDate(QDateTime(choice.bis, QTime()));
    // Both reports start with these rows; each call comes after its own openEvaluation has
    // succeeded.
    const auto openingRows = [&](const QString &title) {
        report.titleRows(title, kGuvGeometry);
        report.headerBlank();
        report.headerText(dataSelectionText(choice.datenauswahl), -1, kGuvBody, true, true);
        report.headerBlank();
    };
    openingRows(QStringLiteral("GEWINN UND VERLUST (GUV)"));
    report.clientRows(10);
    report.headerBlank();
    report.headerText(period, -1, kGuvBody, false, true);
    report.headerBlank();
    report.headerRule(2, 19);
    report.headerBlank();

    // The callback returns a single value per rubric, which is why index 0 is the only one read
    // from own and below.
    const std::vector<RubricNode> forest =
        rubricForest(year->AuswertungsrubrikenGUV(), 1, [&](clsFIBUAUSWERTUNGSGRUPPENItem &rubric) {
            return std::vector<money::Amount>{rubric.MySaldo(kGuvKind, choice.von, choice.bis, gebucht)};
        });
    report.field(QStringLiteral(" "), -1, Left, 10);
    for (const RubricNode &top : forest)
        summaryLines(report, top, 0);

    // Passing false for clearing keeps the summary written above.
    if (!openEvaluation(report, choice, QStringLiteral("Kontennachweis"), false))
        return false;
    openingRows(QStringLiteral("KONTENNACHWEIS (GUV)"));
    report.headerText(QStringLiteral("Mandant: ") + (report.client() ? report.client()->KURZNAME() : QString()), -1,
                      10, false, true);
    report.headerBlank();
    report.headerText(period, -1, kGuvBody, false, true);
    report.headerBlank();
    report.captionBlock({{QStringLiteral("Konto"), 4, Right},
                         {QStringLiteral("Bezeichnung"), 5, Left},
                         {QStringLiteral("Euro"), 16, Right},
                         {QStringLiteral("Euro"), 19, Right}},
                        kGuvGeometry, 10);
    fibu::SaldoFilter base;
    base.Gebucht = gebucht;
    // Both days are needed; with one missing, the account queries run without date limits.
    if (choice.von.isValid() && choice.bis.isValid()) {
        base.VON = choice.von;
        base.BIS = choice.bis;
    }
    for (const RubricNode &top : forest) {
        accountEvidence(report, top, 0, base);
        // A top rubric with a result of 0 gets no closing block, just as in the summary.
        if (top.below[0].sign() != 0)
            resultBlock(report, top.rubric->NAME(), top.below[0], 10);
    }
    return report.complete();
}

bool printGUV(const AccountingClub &club, const EvaluationChoice &choice)
{
    // The preview opens whatever GUV returned, so a false result does not suppress it.
    const bool complete = GUV(club, choice);
    club.Drucker.Preview();
    return complete;
}

} // namespace accreports
