// What the users wait for in the dues: a debit-position run over the benchmark club of 50,000 members (yearly,
// monthly and family keys of the main club, yearly keys of the departments, families whose head pays for the
// others, two years of bookings before), on 15 March, so that the monthly keys charge three months; its undo; and,
// as the measure the run is held against, one INSERT ... SELECT that books the same amounts into the journal. The
// run must stay under 2 s and within four times the INSERT ... SELECT; the undo under 5 s. Each also shows the
// kernel's share of its CPU time (Kern_ms) with what the process wrote (Geschrieben_MB in Schreibaufrufe: the
// rollback journal and the club's file) and its page faults.
//
//   taskset -c 5 build/bin/bench_dues --benchmark_repetitions=3
// and, as one command,
//   valgrind --tool=callgrind --collect-atstart=no
//       '--toggle-collect=clsSOLLSTELLUNGENItem::Execute(MemberSelection*, bool)'
//       '--toggle-collect=(anonymous namespace)::bookSameAmounts((anonymous namespace)::DuesClub&)'
//       build/bin/bench_dues --benchmark_filter='Run|InsertSelect'

#include "BenchClub.h"
#include "BenchClubFile.h"
#include "BenchKernelShare.h"
#include "dblayer/clsDbLayer.h"
#include "dblayer/DBTransaction.h"
#include "platform/BasicConversions.h"
#include "platform/Heap.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/dues/clsSOLLSTELLUNGEN.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QFile>

namespace {

constexpr int duesMembers = 50000;
// The keys of the bookings the reference statement writes, above every key of the club's own.
constexpr int referenceKeys = 5000000;

// The rows the run books, as one statement: per charged key the amount on the payer's account, and for a member
// whom another pays for, the same amount on his own account and its transfer back.
const QString dueRows = QStringLiteral(
    "WITH m(k) AS (VALUES (1), (2), (3)), "
    "due AS (SELECT A.ADR_INR, A.ZAHL_ADINR, A.MITGL_NR, A.NAME1 || ', ' || A.VORNAME AS NAME, B.NR_BS, "
    "S.ZEICHEN1, CASE S.ZW WHEN 4 THEN ROUND(S.JB / 12, 2) WHEN 1 THEN CASE S.BERECH_ART WHEN '4' THEN S.JB3 "
    "ELSE S.JB END END AS BETRAG, m.k FROM ADRESSEN AS A JOIN ABTEILUNGEN AS T ON T.ADR_INR = A.ADR_INR JOIN "
    "BEITRAGSSCHLUESSEL AS B ON B.ADR_INR = T.ADR_INR AND B.NR_ABTEILUNG = T.NR_ABTEILUNG JOIN STAMM1 AS S ON "
    "S.ART = B.ART AND S.NR = B.NR_BS JOIN m ON S.ZW = 4 OR m.k = 1 WHERE A.KZEHEMALIG = 0), "
    "rows AS (SELECT ZAHL_ADINR AS KONTO, BETRAG AS SOLL, 0 AS HABEN, ZEICHEN1 AS TEXT, * FROM due UNION ALL "
    "SELECT ADR_INR, BETRAG, 0, ZEICHEN1, * FROM due WHERE ZAHL_ADINR <> ADR_INR UNION ALL SELECT ADR_INR, 0, "
    "BETRAG, 'Umbuchung', * FROM due WHERE ZAHL_ADINR <> ADR_INR) ");

// The benchmark club of 50,000 members, with the administrator holding every right.
class DuesClub : public BenchClub
{
public:
    DuesClub() : BenchClub(benchclub::clubFile(benchrun::scaled(duesMembers)))
    {
        const DBRecordsetPtr rows =
            db().OpenNative(dueRows + QStringLiteral("SELECT COUNT(*), SUM(SOLL), SUM(HABEN) FROM rows"), {},
                            QStringLiteral("Bench"), QStringLiteral("due"));
        if (rows && rows->RecordCount() > 0)
            due = {rows->Value(0).toLongLong(), rows->Value(1).toDouble(), rows->Value(2).toDouble()};
        journalRows = count(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL"));
    }

    // What the run must book: its rows and their sums.
    struct Booked
    {
        qint64 rows = 0;
        double debit = 0;
        double credit = 0;
        bool operator==(const Booked &other) const
        {
            return rows == other.rows && qRound64(debit * 100) == qRound64(other.debit * 100) &&
                   qRound64(credit * 100) == qRound64(other.credit * 100);
        }
    };
    Booked booked(const QString &condition)
    {
        const DBRecordsetPtr rows =
            db().OpenNative(QStringLiteral("SELECT COUNT(*), SUM(SOLL), SUM(HABEN) FROM BJOURNAL WHERE ") + condition,
                            {}, QStringLiteral("Bench"), QStringLiteral("booked"));
        return rows && rows->RecordCount() > 0
                   ? Booked{rows->Value(0).toLongLong(), rows->Value(1).toDouble(), rows->Value(2).toDouble()}
                   : Booked{};
    }

    Booked due;
    qint64 journalRows = 0;

    std::shared_ptr<clsSOLLSTELLUNGENItem> newRun()
    {
        const std::shared_ptr<clsSOLLSTELLUNGENItem> run = application.Sollstellungen()->Add(pattern::StatusNew);
        run->setSollstellungDatum(conv::dateTime(QDate(2026, 3, 15)));
        run->setBuchungsDatum(conv::dateTime(QDate(2026, 3, 15)));
        run->setSELEKTIONSTYP(1);
        run->setKZAUTOBS(true);
        return run;
    }
};

DuesClub &duesClub()
{
    static DuesClub club;
    return club;
}

void DebitPositionRun50000Members(benchmark::State &state)
{
    DuesClub &club = duesClub();
    DuesClub::Booked booked;
    benchrun::KernelShare kernel;
    for ([[maybe_unused]] auto _ : state) {
        const auto run = club.newRun();
        const benchrun::KernelShare before = benchrun::KernelShare::now();
        run->Execute(nullptr, false);
        kernel += benchrun::KernelShare::now() - before;
        state.PauseTiming();
        booked = club.booked(QStringLiteral("ID_SOLLSTELLUNG = %1").arg(run->ID()));
        run->Undo();
        club.application.Sollstellungen()->Remove(run->ColIndex());
        club.application.Sollstellungen()->RefreshColIndex();
        state.ResumeTiming();
    }
    if (club.errors.Count() > 0 || !(booked == club.due))
        state.SkipWithError(
            QStringLiteral("Fehler bei der Sollstellung: %1 Buchungen über %2 / %3 statt %4 über %5 / %6")
                .arg(booked.rows)
                .arg(booked.debit, 0, 'f', 2)
                .arg(booked.credit, 0, 'f', 2)
                .arg(club.due.rows)
                .arg(club.due.debit, 0, 'f', 2)
                .arg(club.due.credit, 0, 'f', 2)
                .toStdString()
                .c_str());
    state.counters["Buchungen"] = double(booked.rows);
    kernel.report(state);
}
BENCHMARK(DebitPositionRun50000Members)->Unit(benchmark::kMillisecond)->Iterations(1);

void DebitPositionUndo50000Members(benchmark::State &state)
{
    DuesClub &club = duesClub();
    benchrun::KernelShare kernel;
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        const auto run = club.newRun();
        run->Execute(nullptr, false);
        state.ResumeTiming();
        const benchrun::KernelShare before = benchrun::KernelShare::now();
        run->Undo();
        kernel += benchrun::KernelShare::now() - before;
        state.PauseTiming();
        club.application.Sollstellungen()->Remove(run->ColIndex());
        club.application.Sollstellungen()->RefreshColIndex();
        state.ResumeTiming();
    }
    if (club.errors.Count() > 0 || club.count(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL")) != club.journalRows)
        state.SkipWithError("Fehler bei der Rücknahme");
    kernel.report(state);
}
BENCHMARK(DebitPositionUndo50000Members)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same bookings in one statement, in one transaction, with their open balances left alone. A function of its
// own, neither inlined nor cloned under another name, so that callgrind counts it alone by the name in the command
// above (--toggle-collect).
BENCH_MEASURED_APART void bookSameAmounts(DuesClub &club)
{
    static const QString insert =
        QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, ART, BUCH_DAT, WKZ, SOLL, HABEN, NAME, MITGL_NR, BUCH_TEXT, "
                       "LAENDERUNG, ID_SOLLSTELLUNG, BS_NR, LUSER) ") +
        dueRows +
        QStringLiteral("SELECT %1 + row_number() OVER (), KONTO, '1', 46096, '1', SOLL, HABEN, NAME, MITGL_NR, TEXT, "
                       "46096, 0, NR_BS, 'admin' FROM rows")
            .arg(referenceKeys);
    DBTransaction transaction(&club.db());
    club.db().ExecuteNative(insert, {}, QStringLiteral("Bench"), QStringLiteral("insert"));
    transaction.commit();
}

void InsertSelectSameAmounts50000Members(benchmark::State &state)
{
    DuesClub &club = duesClub();
    DuesClub::Booked booked;
    const QString written = QStringLiteral("ID > %1").arg(referenceKeys);
    benchrun::KernelShare kernel;
    for ([[maybe_unused]] auto _ : state) {
        const benchrun::KernelShare before = benchrun::KernelShare::now();
        bookSameAmounts(club);
        kernel += benchrun::KernelShare::now() - before;
        state.PauseTiming();
        booked = club.booked(written);
        club.db().ExecuteNative(QStringLiteral("DELETE FROM BJOURNAL WHERE ") + written, {}, QStringLiteral("Bench"),
                                QStringLiteral("insert"));
        state.ResumeTiming();
    }
    if (club.errors.Count() > 0 || !(booked == club.due))
        state.SkipWithError("Fehler beim INSERT ... SELECT");
    state.counters["Buchungen"] = double(booked.rows);
    kernel.report(state);
}
BENCHMARK(InsertSelectSameAmounts50000Members)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
