// What the users wait for in the accounting: opening a client's fiscal year, whose database holds 100,000 bookings,
// as the root does when the year becomes current (the year's database brought into line with the schema
// dictionary on the way), which must stay under 100 ms; the balance of an account; saving and posting a batch of
// 10,000 bookings, which must stay under 2 s; and the import of an older client with 50,000 bookings from its dBASE
// files, which must stay under 10 s.
//
//   build/bin/bench_fibu        (KALVERA_PROGRAM_DIR may point at another program folder)

#include "BenchAccounting.h"
#include "BenchMain.h"
#include "dblayer/clsDbLayer.h"
#include "ddc/clsDDCApplication.h"
#include "fibu/lifecycle/clsFIBUDatenimport.h"
#include "fibu/posting/AccountBalance.h"
#include "fibu/posting/clsFIBUBUCHUNGEN.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHR.h"
#include "fibu/root/clsFIBUMANDANTEN.h"
#include "OldDbfTable.h"
#include "platform/BasicConversions.h"
#include "platform/clsErrors.h"
#include "platform/FileVersion.h"
#include "platform/Heap.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// The sizes of the full run; the smoke run takes a fiftieth (benchrun::scaled).
int bookingCount()
{
    return benchrun::scaled(100000);
}
constexpr int batchCount = 100;

// A club folder with the accounting master database of the program folder's template and one client whose fiscal
// year 2025 holds 100 posted batches of 1,000 bookings each (or none, `withBookings` false).
class FibuClub : public BenchAccounting
{
public:
    explicit FibuClub(bool withBookings = true)
        : BenchAccounting({QStringLiteral("01.07"), QStringLiteral("30.06"), QDate(2025, 7, 1)})
    {
        if (withBookings)
            fill(*year->myDbLayer());
        application.setMandantNummer(3001);
    }

    // Batches and bookings as the booking entry writes them, every column filled; True is -1 as Jet stores it.
    static void fill(clsDbLayer &year)
    {
        year.BeginTrans();
        const DBStatement batch(QStringLiteral(
            "INSERT INTO STAPEL (ID, NR, NAME, VON, BIS, KZGESCHLOSSEN, BUCHUNGSJAHR, LUSER, LAENDERUNG) "
            "VALUES (?, ?, ?, ?, ?, -1, '2025', 'admin', ?)"));
        const DBStatement booking(QStringLiteral(
            "INSERT INTO BUCHUNGEN (ID, STAPELNR, LFD_NR, KONTO, GEGENKONTO, WKZ, BETRAGSOLL, BETRAGHABEN, HABEN_SOLL, "
            "BELEG_DAT, BELEG_NR, BUCHTEXT, STEUERBETRAG, NR_STEUER, ID_BJOURNAL, ID_MITGLIED, ID_SPENDE, "
            "nr_kostenstelle1, nr_kostenstelle2, nr_kostentraeger1, nr_kostentraeger2, KZGEBUCHT, LUSER, LAENDERUNG, "
            "BUCHUNGSART, STEUERKONTO, SEITE_PN) VALUES (?, ?, ?, ?, ?, 'EUR', ?, ?, 'S', ?, ?, ?, ?, ?, 0, 0, 0, "
            "?, 0, ?, 0, -1, 'admin', ?, '', ?, 0)"));
        const QDateTime stamp = conv::dateTime(QDate(2026, 7, 1));
        int id = 0;
        for (int b = 1; b <= batchCount; ++b) {
            const QDate day = QDate(2025, 7, 1).addDays(b * 3);
            year.ExecuteNative(
                batch,
                {b, b, QStringLiteral("Stapel %1").arg(b), conv::dateTime(day), conv::dateTime(day.addDays(2)), stamp},
                QStringLiteral("bench"), QStringLiteral("fill"));
            for (int i = 1; i <= bookingCount() / batchCount; ++i) {
                ++id;
                const double amount = 10.0 + id % 997;
                year.ExecuteNative(booking,
                                   {id, b, i, 1000 + id % 400, 8000 + id % 300, amount * 1.19, amount,
                                    conv::dateTime(day), id, QStringLiteral("Beitrag Mitglied %1").arg(id % 5000),
                                    amount * 0.19, id % 3, id % 20, id % 7, stamp, id % 3 ? 1776 : 0},
                                   QStringLiteral("bench"), QStringLiteral("fill"));
            }
        }
        year.CommitTrans();
    }
};

// The year becomes current again and opens its database: the master database's client and year rows are read,
// the year's file is opened and checked against the dictionary.
void OpenFiscalYear100000Bookings(benchmark::State &state)
{
    FibuClub club;
    qint64 rows = 0;
    for (auto _ : state) {
        club.application.TerminateBuchungsjahr();
        club.application.Reload();
        const auto year = club.application.MyBuchungsjahr();
        clsDbLayer *layer = year ? year->myDbLayer() : nullptr;
        if (!layer || !layer->IsOpen())
            state.SkipWithError("Buchungsjahr nicht geöffnet");
    }
    const DBRecordsetPtr count =
        club.application.MyBuchungsjahr()->myDbLayer()->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN"));
    rows = count ? count->Value(0).toLongLong() : 0;
    if (club.errors.Count() > 0 || rows != bookingCount())
        state.SkipWithError("Fehler beim Öffnen");
    state.counters["Buchungen"] = double(rows);
    state.counters["MB"] = double(QFileInfo(club.application.MyBuchungsjahr()->DBName()).size()) / 1e6;
}
BENCHMARK(OpenFiscalYear100000Bookings)->Unit(benchmark::kMillisecond);

// The balance of one account over the posted bookings of the year, as a report asks it once per account: about 250
// of the 100,000 bookings name the account as account, contra account or tax account; 1776 (tax) about 66,000.
void BalanceOfOneAccount(benchmark::State &state)
{
    FibuClub club;
    fibu::SaldoFilter filter;
    filter.Kontonummer = qint32(state.range(0));
    filter.Gebucht = 1;
    qint32 rows = 0;
    for (auto _ : state) {
        const std::optional<fibu::Totals> saldo = club.application.GetSaldo(filter);
        if (!saldo)
            state.SkipWithError("kein Saldo");
        else
            rows = saldo->rows;
    }
    if (club.errors.Count() > 0)
        state.SkipWithError("Fehler beim Saldo");
    state.counters["Buchungen"] = double(rows);
}
BENCHMARK(BalanceOfOneAccount)->Arg(1000)->Arg(1776)->Unit(benchmark::kMillisecond);

int batchSize()
{
    return benchrun::scaled(10000);
}

// A year with a chart of 700 accounts and one open batch of 10,000 bookings saved through the classes; the time of
// that save is what `saved` receives.
class BatchClub : public FibuClub
{
public:
    BatchClub() : FibuClub(false)
    {
        year = application.MyBuchungsjahr();
        clsDbLayer &layer = *year->myDbLayer();
        layer.BeginTrans();
        const DBStatement account(QStringLiteral("INSERT INTO KONTEN (ID, NR, NAME, BIL_GUV) VALUES (?, ?, ?, ?)"));
        qint32 id = 1000;
        for (qint32 nr : {1000, 8000}) {
            for (qint32 i = 0; i < 350; ++i)
                layer.ExecuteNative(account, {++id, nr + i, QStringLiteral("Konto %1").arg(nr + i), nr < 8000 ? 1 : 2},
                                    QStringLiteral("bench"), QStringLiteral("chart"));
        }
        layer.CommitTrans();
    }

    // A new batch of 10,000 bookings as the entry or a carry-over fills them, saved at once.
    void saveBatch()
    {
        auto batch = year->Stapel(true)->Add(pattern::StatusNew);
        batch->setNR(1);
        batch->setNAME(QStringLiteral("Beiträge"));
        batch->setVON(year->VON());
        batch->setBIS(year->BIS());
        batch->setBuchungsjahr(QStringLiteral("2025"));
        const std::shared_ptr<clsFIBUBUCHUNGEN> bookings = batch->Buchungen();
        for (int i = 1; i <= batchSize(); ++i) {
            auto booking = bookings->Add(pattern::StatusNew);
            const double amount = 10.0 + i % 997;
            booking->setLFD_NR(i);
            booking->setBELEG_NR(i);
            booking->setBELEG_DAT(year->VON().addDays(i % 300));
            booking->setKONTO(1000 + i % 350);
            booking->setGEGENKONTO(8000 + i % 350);
            booking->setHABEN_SOLL(QStringLiteral("S"));
            booking->setBETRAGSOLL(amount);
            booking->setBETRAGHABEN(amount);
            booking->setBUCHTEXT(QStringLiteral("Beitrag Mitglied %1").arg(i));
            booking->setWKZ(QStringLiteral("EUR"));
        }
        batch->Apply();
    }

    qint64 count(const QString &sql)
    {
        const DBRecordsetPtr rows = year->myDbLayer()->OpenRecordset(sql);
        return rows && rows->RecordCount() > 0 ? rows->Value(0).toLongLong() : -1;
    }

    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year;
};

// A new batch with its 10,000 bookings checked and written through the classes in one transaction.
void SaveBatchOf10000Bookings(benchmark::State &state)
{
    BatchClub club;
    for (auto _ : state) {
        state.PauseTiming();
        club.year->myDbLayer()->ExecuteSQL(QStringLiteral("DELETE FROM BUCHUNGEN"));
        club.year->myDbLayer()->ExecuteSQL(QStringLiteral("DELETE FROM STAPEL"));
        state.ResumeTiming();
        club.saveBatch();
    }
    if (club.errors.Count() > 0 || club.count(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN")) != batchSize())
        state.SkipWithError("Stapel nicht gespeichert");
    state.counters["Buchungen"] = double(batchSize());
}
BENCHMARK(SaveBatchOf10000Bookings)->Unit(benchmark::kMillisecond);

// Posting an open batch of 10,000 bookings as the posting screen does: the batch and its bookings read, the batch
// closed, every booking marked posted and saved with it.
void PostBatchOf10000Bookings(benchmark::State &state)
{
    BatchClub club;
    club.saveBatch();
    for (auto _ : state) {
        state.PauseTiming();
        club.year->myDbLayer()->ExecuteSQL(QStringLiteral("UPDATE BUCHUNGEN SET KZGEBUCHT = FALSE"));
        club.year->myDbLayer()->ExecuteSQL(QStringLiteral("UPDATE STAPEL SET KZGESCHLOSSEN = FALSE"));
        state.ResumeTiming();
        club.year->Stapel(true)->Item(1)->Buchen(1);
    }
    if (club.errors.Count() > 0 ||
        club.count(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN WHERE KZGEBUCHT = TRUE")) != batchSize())
        state.SkipWithError("Stapel nicht gebucht");
    state.counters["Buchungen"] = double(batchSize());
}
BENCHMARK(PostBatchOf10000Bookings)->Unit(benchmark::kMillisecond);

// An older client with one year of 50 batches of 1,000 bookings, a third of them taxed through their account.
constexpr int oldBatches = 50;
int oldBatchBookings()
{
    return benchrun::scaled(1000);
}

void writeOldClient(const QString &root)
{
    const QDir data(root);
    data.mkpath(QStringLiteral("12/2004"));
    writeOldTable(
        data.filePath(QStringLiteral("MANDANT.DBF")), {{"NR", 5}, {"KURZNAME", 30}, {"WJ_VON", 4}, {"WJ_BIS", 4}},
        {{QStringLiteral("12"), QStringLiteral("Sportverein"), QStringLiteral("0101"), QStringLiteral("3112")}});
    writeOldTable(data.filePath(QStringLiteral("12/BJ.DBF")), {{"BJ", 4}}, {{QStringLiteral("2004")}});
    const QDir year(data.filePath(QStringLiteral("12/2004")));
    writeOldTable(year.filePath(QStringLiteral("KONST1.DBF")),
                  {{"ST_SCHL", 2}, {"NAME", 20}, {"BEMESSUNG", 6}, {"ST_SATZ", 5}, {"ST_ART", 10}, {"UST_KTO", 4}},
                  {{QStringLiteral("3"), QStringLiteral("USt 19"), QStringLiteral("netto"), QStringLiteral("19"),
                    QStringLiteral("Umsatz"), QStringLiteral("1776")}});
    std::vector<QStringList> accounts;
    for (int nr = 1000; nr < 1400; ++nr)
        accounts.push_back({QString::number(nr), QStringLiteral("Konto %1").arg(nr), QStringLiteral("b"), QString()});
    for (int nr = 8000; nr < 8300; ++nr)
        accounts.push_back({QString::number(nr), QStringLiteral("Erloese %1").arg(nr), QStringLiteral("g"),
                            nr % 3 == 0 ? QStringLiteral("3") : QString()});
    writeOldTable(year.filePath(QStringLiteral("KONTEN.DBF")),
                  {{"NR", 4}, {"NAME", 30}, {"BIL_GUV", 1}, {"AUTO_UST", 2}}, accounts);
    std::vector<QStringList> batches;
    int id = 0;
    for (int b = 1; b <= oldBatches; ++b) {
        const QString number = QStringLiteral("%1").arg(b, 5, 10, QLatin1Char('0'));
        batches.push_back({number, QStringLiteral("010104311204"), QStringLiteral("J")});
        std::vector<QStringList> bookings;
        for (int i = 1; i <= oldBatchBookings(); ++i, ++id)
            bookings.push_back({QString::number(i), QString::number(8000 + id % 300), QString::number(1000 + id % 400),
                                id % 2 ? QStringLiteral("H") : QStringLiteral("S"),
                                QString::number(10.0 + id % 997, 'f', 2), QStringLiteral("20040315"),
                                QString::number(id), QStringLiteral("Beitrag Mitglied %1").arg(id % 5000)});
        writeOldTable(year.filePath(QStringLiteral("ABR") + number + QStringLiteral(".DBF")),
                      {{"LFD_NR", 5},
                       {"KONTO", 8},
                       {"GGKTO", 8},
                       {"SOLL_HAB", 1},
                       {"BETRAG", 12},
                       {"BELEG_DAT", 8},
                       {"BELEG_NR", 8},
                       {"BUCHTEXT", 40}},
                      bookings);
    }
    writeOldTable(year.filePath(QStringLiteral("ABR_LFD.DBF")), {{"ABR_NR", 5}, {"ABR_ZEITR", 12}, {"GEBUCHT", 1}},
                  batches);
}

// The import of the older client: every file read and checked, the client and its year made, the year's master
// data and 50,000 bookings written.
void ImportOlderClient50000Bookings(benchmark::State &state)
{
    FibuClub club;
    QTemporaryDir old;
    writeOldClient(old.path());
    qint64 rows = 0;
    for (auto _ : state) {
        auto import = club.application.Datenimport();
        if (!import->Datenimport(old.path(), QStringLiteral("12"), QStringLiteral("2004"), true)) {
            state.SkipWithError(import->Bericht().join(QLatin1Char('\n')).toUtf8().constData());
            break;
        }
        state.PauseTiming();
        const auto clients = club.application.MANDANTEN();
        auto year = clients->Item(clients->CountAll())->Buchungsjahre(true)->Item(1);
        const DBRecordsetPtr count = year->myDbLayer()->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN"));
        rows = count ? count->Value(0).toLongLong() : 0;
        year->Terminate();
        state.ResumeTiming();
    }
    if (club.errors.Count() > 0 || rows != oldBatches * oldBatchBookings())
        state.SkipWithError("Fehler beim Import");
    state.counters["Buchungen"] = double(rows);
}
BENCHMARK(ImportOlderClient50000Bookings)->Unit(benchmark::kSecond)->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
