#include "Evaluations.h"
#include "RubricTree.h"

#include "fibu/masterdata/clsFIBUAUSWERTUNGSGRUPPEN.h"
#include "fibu/masterdata/clsFIBUAUSWERTUNGSGRUPPENItem.h"
#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "spooler/clsDruckspooler.h"

namespace accreports {

namespace {

constexpr qint16 kTreeSize = 10;

// The children of a rubric, each with its accounts; a group's (TYP 1) children one level deeper.
void treeLines(AccountingReport &report, const QString &kind, const RubricNode &node, int level)
{
    for (const RubricNode &child : node.children) {
        const bool group = child.rubric->TYP() == 1;
        report.lineEnd(child.rubric->NAME(), 2 + 0.5f * level, Left, kTreeSize, group);
        const auto accounts = child.rubric->Konten(kind);
        for (qint32 j = 1; j <= accounts->CountAll(); ++j) {
            auto account = accounts->Item(j);
            report.lineEnd(number4(account->NR()) + QLatin1Char(' ') + account->NAME(), 4, Left, kTreeSize - 2, false,
                           -1, true);
        }
        // An empty line closes a rubric's accounts; a rubric without accounts has none.
        if (accounts->CountAll() > 0)
            report.lineEnd(QString(), -1, Left, kTreeSize - 2);
        if (group)
            treeLines(report, kind, child, level + 1);
    }
}

} // namespace

bool Auswertungsrubriken(const AccountingClub &club, const QString &kind)
{
    AccountingReport report(club, QStringLiteral("Auswertungsrubriken"));
    EvaluationChoice margins;
    margins.unten = 1;
    const auto year = openEvaluation(report, margins, QStringLiteral("Auswertungsrubriken"), true);
    if (!year)
        return false;
    report.titleRows(QStringLiteral("Auswertungsrubriken inkl. zugewiesene Konten"), {12, 10, 15, 19, 1});
    report.headerBlank();
    report.headerRule(1, 19);
    report.headerBlank();
    const QString lower = kind.toLower();
    const auto tops = lower == QStringLiteral("hh")   ? year->AuswertungsrubrikenHH()
                      : lower == QStringLiteral("pi") ? year->AuswertungsrubrikenPI()
                                                      : year->AuswertungsrubrikenGUV();
    // The tree engine reads every rubric's children; a plain rubric's children are then left out of the print.
    for (const RubricNode &top :
         rubricForest(tops, 0, [](clsFIBUAUSWERTUNGSGRUPPENItem &) { return std::vector<money::Amount>(); }))
        treeLines(report, kind, top, 0);
    return report.complete();
}

bool printAuswertungsrubriken(const AccountingClub &club, const QString &kind)
{
    const bool complete = Auswertungsrubriken(club, kind);
    club.Drucker.Preview();
    return complete;
}

} // namespace accreports
