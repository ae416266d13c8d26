// What the treasurer waits for: a direct-debit run over 50,000 open bookings (45,000 payers, every tenth of them
// paying for a second member), and the same run with its bank file written, booked and locked. Both must stay
// under 3 s, the run with its bank file within three times the same writes made by SQL alone (its protocol lines,
// the collected bookings marked, their credits, the settled bookings and the payers' balances), and under 150 MB
// (PeakMB: the process's peak while the run ran, read from a run of that benchmark alone).
//
//   taskset -c 7 build/bin/bench_collection --benchmark_repetitions=5
//   taskset -c 7 build/bin/bench_collection --benchmark_filter=WithBankFile --benchmark_repetitions=5
//
// Instructions, the run and the bank file apart (the exact names, so that their lambdas do not toggle back), each
// valgrind command on one line:
//   valgrind --tool=callgrind --collect-atstart=no
//       '--toggle-collect=clsBEITRAGSEINZUEGEItem::Execute(MemberSelection*, bool)'
//       build/bin/bench_collection --benchmark_filter=WithBankFile
//   valgrind --tool=callgrind --collect-atstart=no
//       '--toggle-collect=collection::writeBankFile(clsBEITRAGSEINZUEGEItem&, QString const&)'
//       build/bin/bench_collection --benchmark_filter=WithBankFile
// and the reference:
//   valgrind --tool=callgrind --collect-atstart=no
//       '--toggle-collect=(anonymous namespace)::writeSameBySql((anonymous namespace)::CollectionClub&)'
//       build/bin/bench_collection --benchmark_filter=SameWritesBySql

#include "BenchClub.h"
#include "dblayer/clsDbLayer.h"
#include "dblayer/DBTransaction.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGE.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGE_LOG.h"
#include "tavoro/collection/clsBEITRAGSEINZUG.h"
#include "tavoro/collection/CollectionBankFile.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>

namespace {

// 50,000 in the full run, a fiftieth in the smoke run (benchrun::scaled).
int collectionBookings()
{
    return benchrun::scaled(50000);
}

class CollectionClub : public BenchClub
{
public:
    CollectionClub()
    {
        const auto run = [this](const QString &sql) {
            db().ExecuteNative(sql, {}, QStringLiteral("Bench"), QStringLiteral("fill"));
        };
        DBTransaction fill(&db());
        addAdministrator();
        run(QStringLiteral("UPDATE EINSTELLUNGEN SET VEREIN = 'SV Bench', BLZ = '37050198', KONTO = '1234567', "
                           "BANKNAME = 'Sparkasse'"));
        run(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, ZEICHEN1, BEITR_ART, ABTEILUNG_NR) VALUES "
                           "(9000, 'A', 1, 'Fußball', '', 0, 0), (9001, 'B', 1, 'Beitrag', 'Beitrag', 1, 1)"));
        const QString members =
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ")
                .arg(collectionBookings());
        run(members +
            QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, NAME1, VORNAME, ZAHLART, BLZ, "
                           "KONTO_NR, WKZ, KZEHEMALIG, OFFEN) SELECT i, i, CASE WHEN i % 10 = 9 THEN i - 1 ELSE i END, "
                           "i, 'Name' || ((i * 7919) % 50021), 'Vorname' || (i % 97), 'LS', '50010517', "
                           "CAST(100000 + i AS TEXT), 1, 0, 0 FROM n"));
        run(members + QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG) SELECT i, i, 1 FROM n"));
        run(members + QStringLiteral("INSERT INTO BEITRAGSSCHLUESSEL (ID, ART, ADR_INR, NR_ABTEILUNG, NR_BS) SELECT i, "
                                     "'B', i, 1, 1 FROM n"));
        // Amounts with cents, as after a cash discount.
        run(members + QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, MITGL_NR, ART, BUCH_DAT, SOLL, HABEN, BS_NR, "
                                     "BUCH_TEXT, BJOKZVERARBEITET) SELECT i, CASE WHEN i % 10 = 9 THEN i - 1 ELSE i "
                                     "END, i, '1', 46023, 29.4 + (i % 7) * 0.1, 0, 1, 'Beitrag 2026', 0 FROM n"));
        fill.commit();
    }

    std::shared_ptr<clsBEITRAGSEINZUEGEItem> newRun()
    {
        const auto run = application.Beitragseinzug()->Lastschriften()->Add(pattern::StatusNew);
        run->setART(clsBEITRAGSEINZUEGEItem::Lastschrift);
        run->setSELEKTIONSTYP(1);
        // As the run dialog writes them: no bound.
        for (auto setter : {&clsBEITRAGSEINZUEGEItem::setSELKRITERIUM1, &clsBEITRAGSEINZUEGEItem::setSELKRITERIUM2,
                            &clsBEITRAGSEINZUEGEItem::setSELKRITERIUM3, &clsBEITRAGSEINZUEGEItem::setSELKRITERIUM4})
            ((*run).*setter)(QStringLiteral("-1"));
        run->setOPOSDATUM(QDateTime(QDate(2026, 3, 15), QTime()));
        run->setDATUM_ZEIT(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
        return run;
    }

    // Every booking open again, no run, no credit, no file.
    void reset()
    {
        for (const QString &sql :
             {QStringLiteral("DELETE FROM BJOURNAL WHERE ID > %1").arg(collectionBookings()),
              QStringLiteral("UPDATE BJOURNAL SET ID_LASTSCHRIFTENPOS = NULL, BJOKZVERARBEITET = 0"),
              QStringLiteral("DELETE FROM BEITRAGSEINZUEGE_LOG"), QStringLiteral("DELETE FROM BEITRAGSEINZUEGE")})
            db().ExecuteNative(sql, {}, QStringLiteral("Bench"), QStringLiteral("reset"));
        QDir(files.path()).removeRecursively();
        QDir().mkpath(files.path());
        application.Reload();
    }

    // The first error of the run, for the benchmark's message.
    std::string firstError() const
    {
        return errors.Count() > 0
                   ? QString(errors.Item(1)->Routine + QStringLiteral(": ") + errors.Item(1)->DescriptionOriginal)
                         .toStdString()
                   : std::string("Fehler");
    }

    QTemporaryDir files;
};

CollectionClub &collectionClub()
{
    static CollectionClub club;
    return club;
}

// Runs `measure` once per iteration, the process's peak memory taken around it (PeakMB: the highest), then, untimed,
// `read` what it yields before the club is reset.
template <class Measure, class Read>
void measureEachRun(benchmark::State &state, CollectionClub &club, Measure measure, Read read)
{
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        resetPeakMemory();
        state.ResumeTiming();
        const auto result = measure();
        state.PauseTiming();
        peak = std::max(peak, peakMemoryMB());
        read(result);
        club.reset();
        state.ResumeTiming();
    }
    state.counters["PeakMB"] = peak;
}

void DirectDebitRun50000Bookings(benchmark::State &state)
{
    CollectionClub &club = collectionClub();
    qint64 lines = 0;
    measureEachRun(
        state, club,
        [&club] {
            const auto run = club.newRun();
            run->Execute(nullptr, false);
            return run;
        },
        [&](const auto &) { lines = club.count(QStringLiteral("SELECT COUNT(*) FROM BEITRAGSEINZUEGE_LOG")); });
    if (club.errors.Count() > 0 || lines != collectionBookings())
        state.SkipWithError((club.firstError() + " " + std::to_string(lines)).c_str());
    state.counters["Zeilen"] = double(lines);
}
BENCHMARK(DirectDebitRun50000Bookings)->Unit(benchmark::kMillisecond)->Iterations(1);

void DirectDebitRunWithBankFile50000Bookings(benchmark::State &state)
{
    CollectionClub &club = collectionClub();
    qint64 debits = 0;
    measureEachRun(
        state, club,
        [&club] {
            const auto run = club.newRun();
            run->Execute(nullptr, false);
            return collection::writeBankFile(*run, club.files.path());
        },
        [&](const collection::BankFile &file) { debits = file.ok ? qint64(file.Lastschriften.size()) : 0; });
    if (club.errors.Count() > 0 || debits != collectionBookings() - collectionBookings() / 10)
        state.SkipWithError((club.firstError() + " " + std::to_string(debits)).c_str());
    state.counters["Lastschriften"] = double(debits);
}
BENCHMARK(DirectDebitRunWithBankFile50000Bookings)->Unit(benchmark::kMillisecond)->Iterations(1);

// What the run with its bank file writes, by SQL alone in one transaction: a run row, a protocol line per open
// booking of a payer who pays by direct debit (as the run names payer, member, department and key), the bookings
// marked as collected, a credit per line, the lines pointed at their credits, the settled bookings marked and the
// payers' balances and last payments. No bank file, no checks. A function of its own, neither inlined nor cloned,
// so that callgrind counts it by the name in the command above.
BENCH_MEASURED_APART void writeSameBySql(CollectionClub &club)
{
    const QString open = QStringLiteral(
        "FROM ADRESSEN AS Z JOIN ADRESSEN AS P ON P.ZAHL_ADINR = Z.ADR_INR AND P.KZEHEMALIG = 0 "
        "JOIN ABTEILUNGEN AS A ON A.ADR_INR = P.ADR_INR JOIN BEITRAGSSCHLUESSEL AS B ON B.ADR_INR = P.ADR_INR AND "
        "B.NR_ABTEILUNG = A.NR_ABTEILUNG JOIN BJOURNAL AS J ON J.ADR_INR = Z.ADR_INR AND J.BS_NR = B.NR_BS AND "
        "J.MITGL_NR = P.MITGL_NR AND J.BJOKZVERARBEITET = 0 AND J.ID_LASTSCHRIFTENPOS IS NULL "
        "WHERE Z.ADR_INR = Z.ZAHL_ADINR AND Z.KZEHEMALIG = 0 AND Z.ZAHLART = 'LS'");
    const QStringList statements{
        QStringLiteral("INSERT INTO BEITRAGSEINZUEGE (ID, ART, DATUM_ZEIT, OPOSDATUM, SELEKTIONSTYP, LUSER, "
                       "LAENDERUNG) VALUES (1, 1, 46096.4, 46096, 1, 'admin', 46096)"),
        QStringLiteral("INSERT INTO BEITRAGSEINZUEGE_LOG (ID, ID_BEITRAGSEINZUG, Abteilung, BS, KZFEHLER, "
                       "ZAHLERFULLNAME, BETRAG, BUCHUNGSTEXT, ADRINR, ADRINR_ZAHLUNGFUER, LUSER, LAENDERUNG) "
                       "SELECT row_number() OVER (), 1, A.NR_ABTEILUNG, B.NR_BS, 0, Z.NAME1 || ', ' || Z.VORNAME, "
                       "J.SOLL, J.BUCH_TEXT, Z.ADR_INR, P.ADR_INR, 'admin', 46096 ") +
            open,
        QStringLiteral("UPDATE BJOURNAL SET ID_LASTSCHRIFTENPOS = 1 WHERE ID IN (SELECT J.ID ") + open +
            QLatin1Char(')'),
        QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, MITGL_NR, NAME, ART, BUCH_DAT, BUCH_TEXT, HABEN, SOLL, "
                       "ID_LASTSCHRIFTENPOS, WKZ, BS_NR, LUSER, LAENDERUNG, BJOKZVERARBEITET) SELECT "
                       "(SELECT MAX(ID) FROM BJOURNAL) + L.ID, L.ADRINR, M.MITGL_NR, M.VORNAME || ' ' || M.NAME1, "
                       "'2', 46096, L.BUCHUNGSTEXT, L.BETRAG, 0, 1, '1', L.BS, 'admin', 46096, 1 FROM "
                       "BEITRAGSEINZUEGE_LOG AS L JOIN ADRESSEN AS M ON M.ADR_INR = L.ADRINR_ZAHLUNGFUER"),
        QStringLiteral("UPDATE BEITRAGSEINZUEGE_LOG SET ID_BJOURNAL = (SELECT MAX(ID) FROM BJOURNAL) - (SELECT "
                       "MAX(ID) FROM BEITRAGSEINZUEGE_LOG) + ID"),
        QStringLiteral("UPDATE BJOURNAL SET BJOKZVERARBEITET = 1, LAENDERUNG = 46096, LUSER = 'admin', ZR_VERSION = "
                       "ZR_VERSION + 1 WHERE BJOKZVERARBEITET = 0 AND ADR_INR IN (SELECT ADRINR FROM "
                       "BEITRAGSEINZUEGE_LOG)"),
        QStringLiteral("UPDATE ADRESSEN SET LZT_ZAHL = 46096, OFFEN = 0 WHERE ADR_INR IN (SELECT ADRINR FROM "
                       "BEITRAGSEINZUEGE_LOG)"),
    };
    DBTransaction transaction(&club.db());
    for (const QString &statement : statements)
        club.db().ExecuteNative(statement, {}, QStringLiteral("Bench"), QStringLiteral("sql"));
    transaction.commit();
}

// The reference of the run with its bank file.
void SameWritesBySql50000Bookings(benchmark::State &state)
{
    CollectionClub &club = collectionClub();
    qint64 lines = 0;
    measureEachRun(
        state, club,
        [&club] {
            writeSameBySql(club);
            return true;
        },
        [&](bool) {
            lines = club.count(QStringLiteral("SELECT COUNT(*) FROM BEITRAGSEINZUEGE_LOG WHERE ID_BJOURNAL > 0"));
        });
    if (club.errors.Count() > 0 || lines != collectionBookings())
        state.SkipWithError((club.firstError() + " " + std::to_string(lines)).c_str());
    state.counters["Zeilen"] = double(lines);
}
BENCHMARK(SameWritesBySql50000Bookings)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
