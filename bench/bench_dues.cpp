// What the users wait for in the dues: a debit-position run over a club of 50,000 members (yearly and monthly keys,
// families whose head pays for the others on a key of family tiers), on 15 March, so that the monthly keys charge
// three months; its undo; and, as the measure the run is held against, one INSERT ... SELECT that books the same
// amounts into the journal. The run must stay under 5 s (goal 2 s) and within five times the INSERT ... SELECT;
// the undo under 5 s.
//
//   taskset -c 5 build/bin/bench_dues --benchmark_repetitions=3
// and, as one command,
//   valgrind --tool=callgrind --collect-atstart=no
//       '--toggle-collect=clsSOLLSTELLUNGENItem::Execute(MemberSelection*, bool)'
//       '--toggle-collect=(anonymous namespace)::bookSameAmounts((anonymous namespace)::DuesClub&)'
//       build/bin/bench_dues --benchmark_filter='Run|InsertSelect'

#include "BenchClub.h"
#include "dblayer/DBTransaction.h"
#include "dblayer/clsDbLayer.h"
#include "platform/BasicConversions.h"
#include "platform/Heap.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/dues/clsSOLLSTELLUNGEN.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int duesMembers = 50000;

// Every tenth member heads a family of three and pays for the two others; six in ten pay a yearly key, one in ten
// a monthly one.
class DuesClub : public BenchClub
{
public:
    DuesClub()
    {
        const auto run = [this](const QString &sql, const QVariantList &values = {}) {
            db().ExecuteNative(sql, values, QStringLiteral("Bench"), QStringLiteral("fill"));
        };
        DBTransaction fill(&db());
        run(QStringLiteral("INSERT INTO USER (ID, LOGIN) VALUES (1, 'admin')"));
        run(QStringLiteral("INSERT INTO RECHTEZUORDNUNG (ID, ID_USER, NR_RECHT) VALUES (1, 1, 116)"));
        run(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, BERECH_ART, ZW, JB, JB2, JB3, ANZ_PERS1, ANZ_PERS2, "
                           "ANZ_PERS3, BIS_ALTER, BEITR_ART, ZEICHEN1, ABTEILUNG_NR) VALUES "
                           "(9001, 'B', 1, 'Erwachsene', '1', 1, 120, 0, 0, 0, 0, 0, 0, 1, 'Beitrag', 1), "
                           "(9002, 'B', 2, 'Monatlich', '1', 4, 96, 0, 0, 0, 0, 0, 0, 1, 'Monatsbeitrag', 1), "
                           "(9003, 'B', 3, 'Familie', '4', 1, 50, 80, 100, 1, 2, 3, 0, 1, 'Familienbeitrag', 1)"));
        const QString members = QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(duesMembers);
        run(members + QStringLiteral(
                          "INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, NAME1, VORNAME, GEBTAG, FAM_NR, "
                          "ZAHLART, KZEHEMALIG, OFFEN) SELECT i, i, CASE WHEN i % 10 IN (8, 9) THEN i - i % 10 + 7 "
                          "ELSE i END, i, 'Name' || ((i * 7919) % 50021), 'Vorname' || (i % 97), 30000 + i % 9000, "
                          "CASE WHEN i % 10 >= 7 THEN i / 10 ELSE 0 END, 'RE', 0, 0 FROM n"));
        run(members + QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, EINTRITT) SELECT i, i, 1, "
                                     "40000 FROM n"));
        run(members + QStringLiteral("INSERT INTO BEITRAGSSCHLUESSEL (ID, ART, ADR_INR, NR_ABTEILUNG, NR_BS) SELECT i, "
                                     "'B', i, 1, CASE i % 10 WHEN 6 THEN 2 WHEN 7 THEN 3 ELSE 1 END FROM n"));
        fill.commit();
    }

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
    qint64 bookings = 0;
    for (auto _ : state) {
        const auto run = club.newRun();
        run->Execute(nullptr, false);
        state.PauseTiming();
        bookings = club.count(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL WHERE ID_SOLLSTELLUNG = %1").arg(run->ID()));
        run->Undo();
        club.application.Sollstellungen()->Remove(run->ColIndex());
        club.application.Sollstellungen()->RefreshColIndex();
        state.ResumeTiming();
    }
    if (club.errors.Count() > 0 || bookings != 80000)
        state.SkipWithError("Fehler bei der Sollstellung");
    state.counters["Buchungen"] = double(bookings);
}
BENCHMARK(DebitPositionRun50000Members)->Unit(benchmark::kMillisecond)->Iterations(1);

void DebitPositionUndo50000Members(benchmark::State &state)
{
    DuesClub &club = duesClub();
    for (auto _ : state) {
        state.PauseTiming();
        const auto run = club.newRun();
        run->Execute(nullptr, false);
        state.ResumeTiming();
        run->Undo();
        state.PauseTiming();
        club.application.Sollstellungen()->Remove(run->ColIndex());
        club.application.Sollstellungen()->RefreshColIndex();
        state.ResumeTiming();
    }
    if (club.errors.Count() > 0 || club.count(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL")) != 0)
        state.SkipWithError("Fehler bei der Rücknahme");
}
BENCHMARK(DebitPositionUndo50000Members)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same 80,000 bookings in one statement, in one transaction, with their open balances left alone. A function of
// its own, neither inlined nor cloned under another name, so that callgrind counts it alone by the name in the
// command above (--toggle-collect).
[[gnu::noinline, gnu::noclone]] void bookSameAmounts(DuesClub &club)
{
    static const QString insert = QStringLiteral(
        "INSERT INTO BJOURNAL (ID, ADR_INR, ART, BUCH_DAT, WKZ, SOLL, HABEN, NAME, MITGL_NR, BUCH_TEXT, LAENDERUNG, "
        "ID_SOLLSTELLUNG, BS_NR, LUSER) "
        "WITH m(k) AS (VALUES (1), (2), (3)), "
        "due AS (SELECT A.ADR_INR, A.ZAHL_ADINR, A.MITGL_NR, A.NAME1 || ', ' || A.VORNAME AS NAME, B.NR_BS, "
        "S.ZEICHEN1, CASE S.ZW WHEN 4 THEN ROUND(S.JB / 12, 2) WHEN 1 THEN CASE S.BERECH_ART WHEN '4' THEN S.JB3 "
        "ELSE S.JB END END AS BETRAG, m.k FROM ADRESSEN AS A JOIN ABTEILUNGEN AS T ON T.ADR_INR = A.ADR_INR JOIN "
        "BEITRAGSSCHLUESSEL AS B ON B.ADR_INR = T.ADR_INR AND B.NR_ABTEILUNG = T.NR_ABTEILUNG JOIN STAMM1 AS S ON "
        "S.ART = B.ART AND S.NR = B.NR_BS JOIN m ON S.ZW = 4 OR m.k = 1 WHERE A.KZEHEMALIG = 0), "
        "rows AS (SELECT ZAHL_ADINR AS KONTO, BETRAG AS SOLL, 0 AS HABEN, ZEICHEN1 AS TEXT, * FROM due UNION ALL "
        "SELECT ADR_INR, BETRAG, 0, ZEICHEN1, * FROM due WHERE ZAHL_ADINR <> ADR_INR UNION ALL SELECT ADR_INR, 0, "
        "BETRAG, 'Umbuchung', * FROM due WHERE ZAHL_ADINR <> ADR_INR) "
        "SELECT 5000000 + row_number() OVER (), KONTO, '1', 46096, '1', SOLL, HABEN, NAME, MITGL_NR, TEXT, 46096, 0, "
        "NR_BS, 'admin' FROM rows");
    DBTransaction transaction(&club.db());
    club.db().ExecuteNative(insert, {}, QStringLiteral("Bench"), QStringLiteral("insert"));
    transaction.commit();
}

void InsertSelectSameAmounts50000Members(benchmark::State &state)
{
    DuesClub &club = duesClub();
    qint64 bookings = 0;
    for (auto _ : state) {
        bookSameAmounts(club);
        state.PauseTiming();
        bookings = club.count(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL"));
        club.db().ExecuteNative(QStringLiteral("DELETE FROM BJOURNAL"), {}, QStringLiteral("Bench"),
                                QStringLiteral("insert"));
        state.ResumeTiming();
    }
    if (club.errors.Count() > 0 || bookings != 80000)
        state.SkipWithError("Fehler beim INSERT ... SELECT");
    state.counters["Buchungen"] = double(bookings);
}
BENCHMARK(InsertSelectSameAmounts50000Members)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
