// What the users wait for in the member record, on the benchmark club (BenchClubFile.h): loading the address list
// with its default statement ("SELECT * FROM ADRESSEN ORDER BY NAME1 ASC", former members left out), which must stay
// under 300 ms at 10,000 members; handing out every address of the list, as searches, exports, prints and bulk
// updates do, which must stay within twice a plain read of the list columns and under 150 MB; opening the club;
// saving a member; the work duty run.
//
//   build/bin/bench_members        (KALVERA_PROGRAM_DIR may point at another program folder)

#include "BenchClub.h"
#include "BenchClubFile.h"
#include "BenchKernelShare.h"
#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRow.h"
#include "dblayer/DBTransaction.h"
#include "ddc/clsDDCApplication.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/clsErrors.h"
#include "platform/FileVersion.h"
#include "platform/Heap.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/members/clsABTEILUNGEN.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsARBEITSDIENST_SETZEN.h"
#include "tavoro/members/clsEHRUNGEN.h"
#include "tavoro/members/clsFUNKTIONEN.h"
#include "tavoro/members/clsKOMMUNIKATION.h"
#include "tavoro/members/clsMERKMALE.h"
#include "tavoro/selection/clsFREIELISTEN.h"
#include "tavoro/selection/clsFREIELISTEN_SPALTEN.h"
#include "tavoro/selection/clsFREIELISTEN_SPALTEN_F.h"
#include "tavoro/selection/clsSELEKTIONEN.h"
#include "tavoro/selection/clsSELEKTIONEN_EBENEN.h"
#include "tavoro/selection/clsSELEKTIONEN_KRITERIEN.h"

#include <benchmark/benchmark.h>
#include <functional>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

const QString listStatement = QStringLiteral("SELECT * FROM ADRESSEN ORDER BY NAME1 ASC");

// The benchmark club of that size, opened as the program opens it.
class Club : public BenchClub
{
public:
    // `members` as the benchmark names it; the smoke run takes a fiftieth.
    explicit Club(int members) : BenchClub(benchclub::clubFile(benchrun::scaled(members)))
    {
        currentMembers = count(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE KZEHEMALIG = 0"));
    }
    qint64 currentMembers = 0;
};

void LoadAddressList(benchmark::State &state)
{
    Club bench(int(state.range(0)));
    for ([[maybe_unused]] auto _ : state) {
        auto list = std::make_unique<clsADRESSEN>();
        list->OpenCollection(listStatement);
        if (list->CountAll() != bench.currentMembers) {
            state.SkipWithError("nicht alle Mitglieder geladen");
            break;
        }
        // Letting go of the items is no part of loading them.
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
    if (bench.errors.Count() > 0)
        state.SkipWithError("Fehler beim Laden");
    state.SetItemsProcessed(state.iterations() * bench.currentMembers);
}
BENCHMARK(LoadAddressList)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// Opening the club, as the program does after the login (with the schema hook).
void OpenClub(benchmark::State &state)
{
    Club bench(int(state.range(0)));
    for ([[maybe_unused]] auto _ : state) {
        clsDbLayer layer;
        layer.setErrors(&bench.errors);
        if (!layer.OpenIt(bench.path, false, false))
            state.SkipWithError("Fehler beim Öffnen");
    }
    if (bench.errors.Count() > 0)
        state.SkipWithError("Fehler beim Öffnen");
    state.counters["MB"] = double(QFileInfo(bench.path).size()) / 1e6;
}
BENCHMARK(OpenClub)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The first address the member record form completes on a freshly loaded list, as when it opens an address: each
// on a list of its own, so that no address is handed out a second time.
void CompleteOneListItem(benchmark::State &state)
{
    Club bench(10000);
    int position = 0;
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        auto list = std::make_unique<clsADRESSEN>();
        list->OpenCollection(listStatement);
        position = (position + 96) % int(bench.currentMembers) + 1;
        state.ResumeTiming();
        benchmark::DoNotOptimize(list->Item(position));
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(CompleteOneListItem)->Unit(benchmark::kMicrosecond);

// The measures for handing out every address: the list columns of every current member read by a plain loop over
// one statement, each value made as an item holds it and dropped again (Loop), or kept in the layer's record set of
// the statement, as a screen or an export that reads the statement itself holds its rows (Recordset).
enum class PlainRead { Loop, Recordset };
void PlainReadOfListColumns(benchmark::State &state, PlainRead read)
{
    Club bench(int(state.range(0)));
    QStringList names;
    const pattern::TableLayout &table = clsADRESSENItem::tableLayout();
    for (size_t c = 0; c < table.columns.size(); ++c) {
        if (clsADRESSENItem::isListColumn(int(c)))
            names << QString::fromLatin1(table.columns[c].column);
    }
    const QString statement = QStringLiteral("SELECT %1 FROM ADRESSEN WHERE KZEHEMALIG = 0 ORDER BY NAME1 ASC")
                                  .arg(names.join(QStringLiteral(", ")));
    qint64 rows = 0;
    double peak = 0;
    for ([[maybe_unused]] auto _ : state) {
        resetPeakMemory();
        rows = 0;
        if (read == PlainRead::Loop) {
            bench.db().ReadRows(statement, {}, QStringLiteral("Bench"), QStringLiteral("plain"),
                                [&rows](const DBRow &row) {
                                    for (int c = 0; c < row.columnCount(); ++c)
                                        benchmark::DoNotOptimize(row.value(c));
                                    ++rows;
                                    return true;
                                });
        } else {
            DBRecordsetPtr held =
                bench.db().OpenRecordset(statement, {}, QStringLiteral("Bench"), QStringLiteral("plain"));
            rows = held ? held->RecordCount() : 0;
            state.PauseTiming();
            held.reset();
            state.ResumeTiming();
        }
        peak = std::max(peak, peakMemoryMB());
    }
    if (rows != bench.currentMembers)
        state.SkipWithError("nicht alle Mitglieder gelesen");
    state.counters["Spalten"] = double(names.size());
    state.counters["PeakMB"] = peak;
}
BENCHMARK_CAPTURE(PlainReadOfListColumns, Loop, PlainRead::Loop)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlainReadOfListColumns, Recordset, PlainRead::Recordset)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond);

// Every address of the list handed out, each by `handOut`, the load included, held until the end as the list holds
// them. PeakMB: the process's peak meanwhile.
template <class HandOut> void handOutEveryAddress(benchmark::State &state, HandOut handOut)
{
    Club bench(int(state.range(0)));
    double peak = 0;
    for ([[maybe_unused]] auto _ : state) {
        resetPeakMemory();
        auto list = std::make_unique<clsADRESSEN>();
        list->OpenCollection(listStatement);
        for (qint32 position = 1; position <= list->CountAll(); ++position)
            benchmark::DoNotOptimize(handOut(*list, position));
        state.PauseTiming();
        peak = peakMemoryMB();
        const bool complete = list->CountAll() == bench.currentMembers;
        list.reset();
        if (!complete) {
            state.SkipWithError("nicht alle Mitglieder geladen");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["PeakMB"] = peak;
}

// As list items (their list columns), as a loop over the list's items does.
void HandOutEveryListItem(benchmark::State &state)
{
    handOutEveryAddress(state, [](clsADRESSEN &list, qint32 position) { return list.Item2(position); });
}
BENCHMARK(HandOutEveryListItem)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// Completed with their whole rows, as GetPosByValue, a print or an export through Item does.
void CompleteEveryAddress(benchmark::State &state)
{
    handOutEveryAddress(state, [](clsADRESSEN &list, qint32 position) { return list.Item(position); });
}
BENCHMARK(CompleteEveryAddress)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// Saving one new member (each a different person) with five child rows (membership, honour, function, communication
// entry, characteristic) and its change history, in its one transaction, into the club of 10,000 members.
void SaveMemberWithFiveChildRows(benchmark::State &state)
{
    Club club(10000);
    clsADRESSEN list;
    int saved = 0;
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        const auto member = list.Add(pattern::StatusNew);
        member->setVORNAME(QStringLiteral("Carl"));
        member->setNAME1(QStringLiteral("Mohr %1").arg(saved));
        member->setGEBTAG(conv::dateTime(QDate(1975, 3, 2).addDays(saved)));
        member->setZAHLART(QStringLiteral("RE"));
        member->setMITGL_NR(-1);
        member->Abteilungen()->Add(pattern::StatusNew, 0, 0)->setAKTIV(QStringLiteral("A"));
        member->Ehrungen()->Add(pattern::StatusNew)->setNR_EH(3);
        member->Funktionen()->Add(pattern::StatusNew)->setNR_FU(2);
        const auto entry = member->Kommunikationen()->Add(pattern::StatusNew);
        entry->setNR(5);
        entry->setKOMTEXT(QStringLiteral("carl@example.de"));
        member->Merkmale()->Add(pattern::StatusNew)->setNR(6);
        state.ResumeTiming();
        member->Apply(basAllgemein::HisObject());
        ++saved;
    }
    const DBRecordsetPtr rows = club.db().OpenRecordset(
        QStringLiteral("SELECT COUNT(*) FROM ADRESSEN INNER JOIN MERKMALE ON MERKMALE.ADR_INR = ADRESSEN.ADR_INR "
                       "WHERE ADRESSEN.NAME1 LIKE 'Mohr *'"));
    // Every member saved with its children: one characteristic row per saved member.
    if (club.errors.Count() > 0 || !rows || rows->Value(0).toInt() != saved)
        state.SkipWithError("Fehler beim Speichern");
    state.SetItemsProcessed(saved);
}
BENCHMARK(SaveMemberWithFiveChildRows)->Unit(benchmark::kMillisecond);

// The work duty run over the members of one department (about 8,000 memberships in the club of 50,000): each
// membership stands on as many rows of the run as it has dues keys.
class WorkDutyClub : public Club
{
public:
    WorkDutyClub() : Club(50000)
    {
        db().ExecuteSQL(QStringLiteral("UPDATE ABTEILUNGEN SET ARBD_SOLL = 0, ARBD_IST = 0, ARBD_GELDWERT = 0 WHERE "
                                       "NR_ABTEILUNG = 1"));
        departmentMembers = count(QStringLiteral(
            "SELECT COUNT(*) FROM ABTEILUNGEN AS T JOIN ADRESSEN AS A ON A.ADR_INR = T.ADR_INR WHERE T.NR_ABTEILUNG = "
            "1 AND A.KZEHEMALIG = 0"));
        run = application.ARBEITSDIENST_SETZEN();
        run->SELEKTIONSTYP = 3;
        run->SELKRITERIUM1 = QStringLiteral("1");
        run->SELKRITERIUM2 = QStringLiteral("1");
    }

    qint32 membershipsWithTarget()
    {
        const DBRecordsetPtr rows =
            db().OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM ABTEILUNGEN WHERE ARBD_SOLL > 0"));
        return rows ? rows->Value(0).toInt() : -1;
    }

    qint64 departmentMembers = 0;
    std::shared_ptr<clsARBEITSDIENST_SETZEN> run;
};

// Action 0: target hours and money value for every current membership of the department.
void WorkDutyRunTargetsOneDepartment(benchmark::State &state)
{
    WorkDutyClub club;
    double hours = 0;
    for ([[maybe_unused]] auto _ : state) {
        club.run->ANZSTUNDEN = ++hours;
        club.run->ERSATZLEISTUNG = 15;
        club.run->Execute(nullptr, 0);
    }
    if (club.errors.Count() > 0 || club.membershipsWithTarget() != club.departmentMembers)
        state.SkipWithError("Fehler beim Setzen");
    state.SetItemsProcessed(state.iterations() * club.departmentMembers);
    state.counters["Mitgliedschaften"] = double(club.departmentMembers);
}
BENCHMARK(WorkDutyRunTargetsOneDepartment)->Unit(benchmark::kMillisecond);

// Action 2: every membership owes four of twelve hours; each is charged into the member accounts (the
// department's work duty key created once) and its address saved with history. `limit` charges only the first
// memberships of the department (by their ID), the others keep no target; 0 charges all of them. Beside the times,
// the rows a charge wrote into the journal and the change history, and the kernel's part (BenchKernelShare.h).
//
//   valgrind --tool=callgrind --collect-atstart=no
//       '--toggle-collect=clsARBEITSDIENST_SETZEN::XX_Action2(QString const&)'
//       '--toggle-collect=(anonymous namespace)::writeSameRowsBySql((anonymous namespace)::WorkDutyClub&)'
//       build/bin/bench_members --benchmark_filter='WorkDuty.*5000'

// Targets of twelve hours, eight of them done, on the memberships a charge takes.
void setWorkDutyTargets(WorkDutyClub &club, int limit)
{
    club.run->ANZSTUNDEN = 12;
    club.run->ERSATZLEISTUNG = 15;
    club.run->Execute(nullptr, 0);
    club.db().ExecuteSQL(QStringLiteral("UPDATE ABTEILUNGEN SET ARBD_IST = 8"));
    if (limit > 0) {
        club.db().ExecuteSQL(
            QStringLiteral("UPDATE ABTEILUNGEN SET ARBD_SOLL = 0 WHERE ARBD_SOLL > 0 AND ID NOT IN (SELECT ID FROM "
                           "ABTEILUNGEN WHERE ARBD_SOLL > 0 ORDER BY ID LIMIT ?)"),
            {benchrun::scaled(limit)}, QStringLiteral("Bench"), QStringLiteral("limit"));
    }
}

// The rows a charge wrote, per charge.
struct ChargedRows
{
    qint64 bookings = 0;
    qint64 history = 0;

    static ChargedRows of(WorkDutyClub &club)
    {
        return {club.count(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL")),
                club.count(QStringLiteral("SELECT COUNT(*) FROM HISTORY"))};
    }
    void add(const ChargedRows &before, const ChargedRows &after)
    {
        bookings += after.bookings - before.bookings;
        history += after.history - before.history;
    }
    void report(benchmark::State &state) const
    {
        const double iterations = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
        state.counters["Buchungen"] = double(bookings) / iterations;
        state.counters["Historienzeilen"] = double(history) / iterations;
    }
};

// Each round sets the targets and charges them by `charge`, the round's charge alone timed.
void measureCharges(benchmark::State &state, int limit, const std::function<void(WorkDutyClub &)> &charge)
{
    WorkDutyClub club;
    qint64 charged = club.departmentMembers;
    benchrun::KernelShare kernel;
    ChargedRows written;
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        setWorkDutyTargets(club, limit);
        if (limit > 0)
            charged = club.membershipsWithTarget();
        const ChargedRows before = ChargedRows::of(club);
        state.ResumeTiming();
        const benchrun::KernelShare kernelBefore = benchrun::KernelShare::now();
        charge(club);
        kernel += benchrun::KernelShare::now() - kernelBefore;
        state.PauseTiming();
        written.add(before, ChargedRows::of(club));
        state.ResumeTiming();
    }
    kernel.report(state);
    written.report(state);
    if (club.errors.Count() > 0)
        qWarning("%s", qPrintable(club.errors.Item(1)->DescriptionOriginal));
    if (club.errors.Count() > 0 || club.membershipsWithTarget() != 0 ||
        (limit > 0 && charged != benchrun::scaled(limit)))
        state.SkipWithError("Fehler beim Belasten");
    state.SetItemsProcessed(state.iterations() * charged);
    state.counters["Mitgliedschaften"] = double(charged);
}

void chargeWorkDuty(benchmark::State &state, int limit)
{
    measureCharges(state, limit, [](WorkDutyClub &club) { club.run->Execute(nullptr, 2); });
}

void WorkDutyRunChargeOneDepartment(benchmark::State &state)
{
    chargeWorkDuty(state, 0);
}
BENCHMARK(WorkDutyRunChargeOneDepartment)->Unit(benchmark::kMillisecond)->Iterations(2);

void WorkDutyRunCharge5000Memberships(benchmark::State &state)
{
    chargeWorkDuty(state, 5000);
}
BENCHMARK(WorkDutyRunCharge5000Memberships)->Unit(benchmark::kMillisecond)->Iterations(2);

// The rows of a charge written by plain statements, in one transaction, as the measure the charge is held against:
// read in the order of the names; per membership the charge into the journal, and where another member pays, its
// transfer and the charge on the payer's account; eight history rows per booking (kind, day, currency, amount,
// name, member number, text, key), two for the membership (target and hours done) and two for the address (edit
// time, work duty flag); the work duty entries deleted, the membership settled, the address saved with its stamp,
// version and open balance. Left out, beside what the program checks and reads: the key assignments, the
// addresses' other derived columns, the reserved numbers and the run's protocol line. A function of its own, so that
// callgrind counts it alone.
BENCH_MEASURED_APART void writeSameRowsBySql(WorkDutyClub &club)
{
    clsDbLayer &db = club.db();
    const auto exec = [&db](const QString &sql, const QVariantList &values = {}) {
        db.ExecuteNative(sql, values, QStringLiteral("Bench"), QStringLiteral("writeSameRowsBySql"));
    };
    const QDate day(2026, 12, 1);
    const QVariant now = conv::dateTime(day, QTime(10, 0));
    DBTransaction transaction(&db);
    const qint64 firstBooking = club.count(QStringLiteral("SELECT MAX(ID) FROM BJOURNAL"));
    exec(QStringLiteral(
        "CREATE TEMP TABLE charged AS SELECT T.ID AS TID, A.ID AS AID, A.ADR_INR, A.ZAHL_ADINR, A.MITGL_NR, "
        "A.ARBD_JN, A.NAME1 || ', ' || A.VORNAME AS NAME, P.VORNAME || ' ' || P.NAME1 AS PAYER, P.NAME1 || ', ' || "
        "P.VORNAME AS PAYER_NAME, (T.ARBD_SOLL - T.ARBD_IST) * T.ARBD_GELDWERT AS AMOUNT FROM ABTEILUNGEN AS T JOIN "
        "ADRESSEN AS A ON A.ADR_INR = T.ADR_INR JOIN ADRESSEN AS P ON P.ADR_INR = A.ZAHL_ADINR WHERE T.NR_ABTEILUNG = "
        "1 AND T.ARBD_SOLL > 0 ORDER BY A.NAME1, A.VORNAME"));
    exec(QStringLiteral("CREATE INDEX temp.charged_accounts ON charged (ADR_INR, ZAHL_ADINR)"));
    exec(QStringLiteral("CREATE INDEX temp.charged_payers ON charged (ZAHL_ADINR)"));
    exec(QStringLiteral(
             "INSERT INTO BJOURNAL (ID, ADR_INR, ART, BUCH_DAT, WKZ, SOLL, HABEN, NAME, MITGL_NR, BUCH_TEXT, "
             "LAENDERUNG, BS_NR, LUSER) SELECT ?1 + row_number() OVER (ORDER BY C, K), ACCOUNT, '1', ?2, '1', DEBIT, "
             "CREDIT, NAME, MITGL_NR, TEXT, ?3, ?4, 'admin' FROM (SELECT rowid AS C, 1 AS K, ADR_INR AS ACCOUNT, "
             "AMOUNT AS DEBIT, 0 AS CREDIT, NAME, MITGL_NR, 'Ersatzleistung Arbeitsdienst (Abteilung 1)' AS TEXT "
             "FROM temp.charged UNION ALL SELECT rowid, 2, ADR_INR, 0, AMOUNT, PAYER_NAME, MITGL_NR, "
             "'Umbuchung der Ersatzleistung Arbeitsdienst  (Abteilung 1) auf' || PAYER FROM temp.charged WHERE "
             "ZAHL_ADINR <> ADR_INR UNION ALL SELECT rowid, 3, ZAHL_ADINR, AMOUNT, 0, NAME, MITGL_NR, "
             "'Ersatzleistung Arbeitsdienst (Abteilung 1)' FROM temp.charged WHERE ZAHL_ADINR <> ADR_INR)"),
         {firstBooking, conv::dateTime(day), now, benchclub::departmentKeyBase + 1});
    exec(QStringLiteral(
             "INSERT INTO HISTORY (ID, TABELLE, ZEITSTEMPEL, FELD, WERTALT, WERTNEU, LUSER, DATENSATZ_ID, ADR_INR, "
             "LAENDERUNG) SELECT ?3 + row_number() OVER (ORDER BY B.ID, F.column1), 'BJOURNAL', ?2, F.column2, "
             "F.column3, CASE F.column1 WHEN 1 THEN B.ART WHEN 2 THEN '01.12.2026' WHEN 3 THEN B.WKZ WHEN 4 THEN "
             "CAST(B.SOLL + B.HABEN AS TEXT) WHEN 5 THEN B.NAME WHEN 6 THEN CAST(B.MITGL_NR AS TEXT) WHEN 7 THEN "
             "B.BUCH_TEXT ELSE CAST(B.BS_NR AS TEXT) END, 'admin', B.ID, B.ADR_INR, ?2 FROM BJOURNAL AS B, (VALUES "
             "(1, 'ART', ''), (2, 'BUCH_DAT', '00:00:00'), (3, 'WKZ', ''), (4, 'SOLL', '0'), (5, 'NAME', ''), (6, "
             "'MITGL_NR', '0'), (7, 'BUCH_TEXT', ''), (8, 'BS_NR', '0')) AS F WHERE B.ID > ?1"),
         {firstBooking, now, club.count(QStringLiteral("SELECT MAX(ID) FROM HISTORY"))});
    exec(QStringLiteral(
             "INSERT INTO HISTORY (ID, TABELLE, ZEITSTEMPEL, FELD, WERTALT, WERTNEU, LUSER, DATENSATZ_ID, ADR_INR, "
             "LAENDERUNG) SELECT ?1 + row_number() OVER (ORDER BY C.rowid, F.column1), F.column2, ?2, F.column3, "
             "F.column4, F.column5, 'admin', CASE F.column2 WHEN 'ADRESSEN' THEN C.AID ELSE C.TID END, C.ADR_INR, ?2 "
             "FROM temp.charged AS C, (VALUES (1, 'ABTEILUNGEN', 'ARBD_SOLL', '12', '0'), (2, 'ABTEILUNGEN', "
             "'ARBD_IST', '8', '0'), (3, 'ADRESSEN', 'LAST_EDIT', '01.12.2026 09:00:00', '01.12.2026 10:00:00'), (4, "
             "'ADRESSEN', 'ARBD_JN', 'J', 'N')) AS F WHERE F.column3 <> 'ARBD_JN' OR C.ARBD_JN IS NOT 'N'"),
         {club.count(QStringLiteral("SELECT MAX(ID) FROM HISTORY")), now});
    exec(QStringLiteral("DELETE FROM ARBEITSDIENST WHERE (ID_ABT, ADR_INR) IN (SELECT 1, ADR_INR FROM temp.charged)"));
    exec(QStringLiteral("UPDATE ABTEILUNGEN SET ARBD_SOLL = 0, ARBD_IST = 0, LAENDERUNG = ?1, LUSER = 'admin', "
                        "ZR_VERSION = ZR_VERSION + 1 WHERE ID IN (SELECT TID FROM temp.charged)"),
         {now});
    exec(QStringLiteral("UPDATE ADRESSEN SET ARBD_JN = 'N', LAST_EDIT = ?1, LAENDERUNG = ?1, LUSER = 'admin', "
                        "ZR_VERSION = ZR_VERSION + 1, OFFEN = IFNULL(OFFEN, 0) + IFNULL((SELECT SUM(AMOUNT) FROM "
                        "temp.charged AS C WHERE C.ADR_INR = ADRESSEN.ADR_INR AND C.ZAHL_ADINR = C.ADR_INR), 0) "
                        "WHERE ADR_INR IN (SELECT ADR_INR FROM temp.charged)"),
         {now});
    exec(QStringLiteral("UPDATE ADRESSEN SET OFFEN = IFNULL(OFFEN, 0) + (SELECT SUM(AMOUNT) FROM temp.charged AS C "
                        "WHERE C.ZAHL_ADINR = ADRESSEN.ADR_INR AND C.ZAHL_ADINR <> C.ADR_INR) WHERE ADR_INR IN "
                        "(SELECT ZAHL_ADINR FROM temp.charged WHERE ZAHL_ADINR <> ADR_INR)"));
    exec(QStringLiteral("DROP TABLE temp.charged"));
    transaction.commit();
}

void WorkDutySameRowsBySql5000Memberships(benchmark::State &state)
{
    measureCharges(state, 5000, writeSameRowsBySql);
}
BENCHMARK(WorkDutySameRowsBySql5000Memberships)->Unit(benchmark::kMillisecond)->Iterations(2);

// The benchmark club of 50,000 members, for the selection engine.
class SelectionClub : public Club
{
public:
    SelectionClub() : Club(50000)
    {
        selections = std::make_shared<clsSELEKTIONEN>();
        selections->setParent(&application);
    }

    std::shared_ptr<clsSELEKTIONEN_KRITERIENItem> criterion(clsSELEKTIONEN_EBENENItem &level, int feld,
                                                            const QString &operand, const QString &wert,
                                                            const QString &connector)
    {
        const auto item = level.Kriterien()->Add(pattern::StatusNew);
        item->setFELD1(QString::number(feld));
        item->setOPERAND1(operand);
        item->setWERT1(wert);
        item->setOPERAND2(connector);
        return item;
    }

    // Three levels, five criteria: (Kassel or a town with "tal") or (department 2 and of age), and member number
    // above 20,000.
    std::shared_ptr<clsSELEKTIONENItem> threeLevels()
    {
        const auto selection = selections->Add(pattern::StatusNew);
        selection->setTITEL(QStringLiteral("Drei Ebenen"));
        selection->setFILTER(1);
        const auto first = selection->Ebenen()->Add(pattern::StatusNew);
        first->setOPERANDNACHHER(QStringLiteral("OR"));
        criterion(*first, 10, QStringLiteral("="), QStringLiteral("Kassel"), QStringLiteral("OR"));
        criterion(*first, 10, QStringLiteral("LIKE"), QStringLiteral("tal"), QStringLiteral("AND"));
        const auto second = selection->Ebenen()->Add(pattern::StatusNew);
        second->setOPERANDNACHHER(QStringLiteral("AND"));
        criterion(*second, 50, QStringLiteral("="), QStringLiteral("2"), QStringLiteral("AND"));
        criterion(*second, 15, QStringLiteral(">="), QStringLiteral("18"), QStringLiteral("AND"));
        const auto third = selection->Ebenen()->Add(pattern::StatusNew);
        criterion(*third, 2, QStringLiteral(">"), QString::number(benchrun::scaled(20000)), QStringLiteral("AND"));
        return selection;
    }

    std::shared_ptr<clsSELEKTIONEN> selections;
};

// The address keys of a selection of three levels with five criteria, one of them on the departments, one the
// age at the cut-off date, over 50,000 addresses. It must stay under 200 ms.
void SelectionKeys50000Addresses(benchmark::State &state)
{
    SelectionClub club;
    const auto selection = club.threeLevels();
    qsizetype found = 0;
    for ([[maybe_unused]] auto _ : state)
        found = selection->ADR_INRListe().count(QLatin1Char(',')) + 1;
    if (club.errors.Count() > 0 || found < benchrun::scaled(1000))
        state.SkipWithError("Fehler bei der Selektion");
    state.counters["Adressen"] = double(found);
}
BENCHMARK(SelectionKeys50000Addresses)->Unit(benchmark::kMillisecond);

// The same condition written by hand in SQL, the reference of the selection: the department as EXISTS, the age as
// a bound on the birthday, LIKE as the database layer reads it (Jet patterns), the keys read in a plain loop. It must
// find the same addresses; the selection must stay within twice its time. Callgrind, each on one line:
//   valgrind --tool=callgrind --collect-atstart=no '--toggle-collect=clsSELEKTIONENItem::ADR_INRListe()'
//       build/bin/bench_members --benchmark_filter=SelectionKeys
//   valgrind --tool=callgrind --collect-atstart=no
//       '--toggle-collect=(anonymous namespace)::sameConditionKeys((anonymous namespace)::SelectionClub&)'
//       build/bin/bench_members --benchmark_filter=SameConditionInSql
BENCH_MEASURED_APART qsizetype sameConditionKeys(SelectionClub &club)
{
    // Of age at the cut-off date (today): born before the day after the 18th birthday's cut-off.
    const QDate today = platform::today();
    const QDate adult = QDate::isValid(today.year() - 18, today.month(), today.day())
                            ? QDate(today.year() - 18, today.month(), today.day()).addDays(1)
                            : QDate(today.year() - 18, today.month() + 1, 1);
    std::vector<qint32> keys;
    club.db().ReadRowsNative(
        QStringLiteral("SELECT A.ADR_INR FROM ADRESSEN AS A WHERE A.KZEHEMALIG = 0 AND (A.ORT = ?1 OR A.ORT LIKE ?2 "
                       "OR (EXISTS (SELECT 1 FROM ABTEILUNGEN AS T WHERE T.ADR_INR = A.ADR_INR AND T.NR_ABTEILUNG = "
                       "?3) AND A.GEBTAG < ?4 AND A.MITGL_NR > ?5))"),
        {QStringLiteral("Kassel"), QStringLiteral("*tal*"), 2, QDate(1899, 12, 30).daysTo(adult),
         benchrun::scaled(20000)},
        QStringLiteral("Bench"), QStringLiteral("sql"), [&keys](const DBRow &row) {
            keys.push_back(qint32(row.integer(0)));
            return true;
        });
    return qsizetype(keys.size());
}

void SameConditionInSql50000Addresses(benchmark::State &state)
{
    SelectionClub club;
    const qsizetype expected = club.threeLevels()->ADR_INRListe().count(QLatin1Char(',')) + 1;
    qsizetype found = 0;
    for ([[maybe_unused]] auto _ : state)
        found = sameConditionKeys(club);
    if (club.errors.Count() > 0 || found != expected)
        state.SkipWithError(QStringLiteral("%1 statt %2 Adressen").arg(found).arg(expected).toStdString().c_str());
    state.counters["Adressen"] = double(found);
}
BENCHMARK(SameConditionInSql50000Addresses)->Unit(benchmark::kMillisecond);

// The rows of a free list of ten columns (name, first name, street, postal code, town, birthday, age, e-mail, member
// number and membership of the main club at the cut-off date) over the current members of 50,000 addresses,
// sorted by town and name and read whole as the print and the exports read them. It must stay under 1 s.
void FreeList10Columns50000Addresses(benchmark::State &state)
{
    SelectionClub club;
    const auto selection = club.selections->Add(pattern::StatusNew);
    selection->setTITEL(QStringLiteral("Alle Mitglieder"));
    selection->setFILTER(1);
    club.criterion(*selection->Ebenen()->Add(pattern::StatusNew), 2, QStringLiteral(">"), QStringLiteral("0"),
                   QStringLiteral("AND"));
    selection->Apply();
    clsFREIELISTEN lists;
    lists.setParent(&club.application);
    const auto list = lists.Add(pattern::StatusNew);
    list->setTITEL(QStringLiteral("Zehn Spalten"));
    list->setUEBERSCHRIFT(QStringLiteral("Mitglieder"));
    list->setID_SELEKTION(selection->ID());
    list->setID_SORTIERFELD1(10);
    for (int feld : {3, 4, 8, 9, 10, 14, 15, 20, 2, 61}) {
        const auto column = list->Spalten()->Add(pattern::StatusNew);
        column->Felder()->Add(pattern::StatusNew)->setID_FELD(feld);
    }
    qint64 rows = 0;
    for ([[maybe_unused]] auto _ : state) {
        const DBRecordsetPtr records = list->OpenAsRecordset();
        rows = records ? records->RecordCount() : 0;
    }
    if (club.errors.Count() > 0 || rows < benchrun::scaled(48000))
        state.SkipWithError("Fehler bei der freien Liste");
    state.counters["Zeilen"] = double(rows);
}
BENCHMARK(FreeList10Columns50000Addresses)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
