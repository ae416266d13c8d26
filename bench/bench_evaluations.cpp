// What the board waits for in the accounting's evaluations: the totals-and-balances list and the profit and loss by
// rubrics of a year of 50,000 bookings on 1,000 accounts, each built in the spooler under 2 s.
//
//   build/bin/bench_evaluations        (runs offscreen)
//   valgrind --tool=callgrind --toggle-collect='accreports::GUV*' build/bin/bench_evaluations
//       --benchmark_filter=ProfitLoss      (one line)

#include "BenchAccounting.h"
#include "dblayer/DBStatement.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "reports/accounting/Evaluations.h"
#include "spooler/clsDokument.h"
#include "spooler/clsDokumente.h"
#include "spooler/clsDruckspooler.h"
#include "spooler/clsSeiten.h"

#include <benchmark/benchmark.h>
#include <QGuiApplication>

namespace {

// Only the bookings shrink in the smoke run, through benchrun::scaled; the accounts and the rubric
// tree keep their size.
constexpr int kBookings = 50000;
constexpr int kAccounts = 1000;
constexpr int kGroups = 10;
constexpr int kRubricsPerGroup = 5;

// A club with one client whose calendar year 2025 holds 50,000 posted bookings on 1,000 accounts, the
// profit-and-loss accounts spread over a rubric tree of ten groups of five rubrics.
struct EvaluationsBench
{
    // Declared first and so destroyed last: the spooler holds a pointer to this club's error
    // collection.
    BenchClub members;
    clsFIBUApplication fibu;
    clsDruckspooler drucker;

    // Fills the year through its own database layer first, bookings and then rubrics, and only
    // then sets client 3001 and year 2025 on `fibu`, which club() hands to the evaluations.
    EvaluationsBench()
    {
        auto year = openBenchAccounting(members, fibu, nullptr);
        clsDbLayer &layer = *year->myDbLayer();
        fillBenchYear(layer, kAccounts, benchrun::scaled(kBookings));
        rubrics(layer);
        fibu.setMandantNummer(3001);
        fibu.setBuchungsjahrNummer(2025);
        drucker.setErrors(&members.errors);
    }

    // Builds the tree with IDs that show the place: group g is 900000 + g * 100 and its rubric r
    // adds r, so rubric 2 of group 3 is 900302 under 900300, with key 1.3.2. The step of 100 keeps
    // the groups apart while a group has fewer than 100 rubrics.
    static void rubrics(clsDbLayer &year)
    {
        const QString objekt = QStringLiteral("bench");
        year.BeginTrans();
        // Clears the groups of ART 1 already in the year, so that the tree of that ART is just the
        // one built here.
        year.ExecuteSQL(QStringLiteral("DELETE FROM AUSWERTUNGSGRUPPEN WHERE ART = 1"), {}, objekt,
                        QStringLiteral("rubrics"));
        const DBStatement rubric(
            QStringLiteral("INSERT INTO AUSWERTUNGSGRUPPEN (ID, ID_ID, ART, KEY, NAME) VALUES (?, ?, 1, ?, ?)"));
        constexpr int top = 900000;
        year.ExecuteNative(rubric, {top, 0, QStringLiteral("1"), QStringLiteral("Rubriken")}, objekt,
                           QStringLiteral("rubrics"));
        for (int g = 1; g <= kGroups; ++g) {
            year.ExecuteNative(rubric,
                               {top + g * 100, top, QStringLiteral("1.%1").arg(g), QStringLiteral("Gruppe %1").arg(g)},
                               objekt, QStringLiteral("rubrics"));
            for (int r = 1; r <= kRubricsPerGroup; ++r)
                year.ExecuteNative(rubric,
                                   {top + g * 100 + r, top + g * 100, QStringLiteral("1.%1.%2").arg(g).arg(r),
                                    QStringLiteral("Rubrik %1.%2").arg(g).arg(r)},
                                   objekt, QStringLiteral("rubrics"));
        }
        // Each profit-and-loss account to one rubric, in turn.
        const DBStatement assign(QStringLiteral("UPDATE KONTEN SET ID_GUV = ? WHERE NR = ?"));
        // The numbers must match the profit-and-loss accounts that fillBenchYear creates: an
        // UPDATE that finds no such NR changes nothing and raises no error.
        for (int i = 1; i < kAccounts; i += 2) {
            // Halving turns the odd i into 0, 1, 2 and so on; i % 50 alone would reach only 25 of
            // the 50 rubrics. The 500 accounts give each rubric ten. For i = 15, leaf is 7, so
            // account 1135 goes to group 2, rubric 3, ID 900203.
            const int leaf = (i / 2) % (kGroups * kRubricsPerGroup);
            year.ExecuteNative(assign,
                               {top + (leaf / kRubricsPerGroup + 1) * 100 + leaf % kRubricsPerGroup + 1, 1000 + i * 9},
                               objekt, QStringLiteral("rubrics"));
        }
        year.CommitTrans();
    }

    accreports::AccountingClub club() { return {drucker, members.application, fibu}; }

    static accreports::EvaluationChoice wholeYear()
    {
        accreports::EvaluationChoice choice;
        choice.von = QDate(2025, 1, 1);
        choice.bis = QDate(2025, 12, 31);
        return choice;
    }
};

// Built on the first call and shared by both benchmarks. They call it before their timed loop, so
// filling the year is not measured.
EvaluationsBench &bench()
{
    static EvaluationsBench b;
    return b;
}

// Runs after the timed loop. The count covers all documents in the spooler at that point, not
// those of a single iteration.
void pages(benchmark::State &state, EvaluationsBench &b)
{
    qint32 count = 0;
    for (qint16 i = 1; i <= b.drucker.Dokumente()->Count(); ++i)
        count += b.drucker.Dokumente()->Item(i)->Seiten()->Count();
    state.counters["Seiten"] = count;
    if (b.members.errors.Count() > 0) {
        // The collection counts from 1, like the documents above. The texts are printed here
        // because the skip message doesn't carry them.
        for (qint32 i = 1; i <= b.members.errors.Count(); ++i)
            qWarning("%s", qPrintable(b.members.errors.Item(i)->DescriptionOriginal));
        state.SkipWithError("errors recorded");
    }
}

void BM_TotalsAndBalances1000Accounts(benchmark::State &state)
{
    EvaluationsBench &b = bench();
    for (auto _ : state)
        if (!accreports::Summensaldenliste(b.club(), EvaluationsBench::wholeYear()))
            state.SkipWithError("Summen- und Saldenliste unvollständig");
    pages(state, b);
}
// Wall-clock time, because the goal is what a user waits for, and three fixed iterations instead
// of a number the library picks.
BENCHMARK(BM_TotalsAndBalances1000Accounts)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ProfitLoss1000Accounts(benchmark::State &state)
{
    EvaluationsBench &b = bench();
    for (auto _ : state)
        if (!accreports::GUV(b.club(), EvaluationsBench::wholeYear()))
            state.SkipWithError("Gewinn und Verlust unvollständig");
    pages(state, b);
}
BENCHMARK(BM_ProfitLoss1000Accounts)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

// A QGuiApplication, unlike the QCoreApplication of the other benchmarks, because Qt's fonts need
// one.
int main(int argc, char **argv)
{
    return runBenchmarks<QGuiApplication>(argc, argv);
}
