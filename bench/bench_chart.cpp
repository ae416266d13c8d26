// What the treasurer waits for in the chart of accounts: the explorer of a chart of 2,000 accounts in 200 folders
// opening (under 100 ms), and the account display of an account with 20,000 posted bookings filling its list and
// its sums (under 150 ms).
//
//   build/bin/bench_chart        (KALVERA_PROGRAM_DIR may point at another program folder)

#include "accounting/chart/bapiFIBUKontenrahmenLVIEW.h"
#include "accounting/chart/bapiFIBUKONTOANZEIGE.h"
#include "accounting/chart/fFIBUKontenrahmenLVIEW.h"
#include "accounting/chart/fFIBUKONTOANZEIGE.h"
#include "BenchAccounting.h"
#include "BenchMain.h"
#include "dblayer/clsDbLayer.h"
#include "fibu/posting/clsFIBUBUCHUNGEN.h"
#include "platform/BasicConversions.h"
#include "platform/clsError.h"
#include "platform/clsErrors.h"
#include "platform/DataGrid.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QTreeWidget>

namespace {

constexpr int topFolders = 20;
constexpr int subfoldersEach = 9; // 20 + 180 = 200 folders
constexpr int accountsPerFolder = 10;
constexpr int bookingCount = 20000;
constexpr qint32 bookedAccount = 1200;

// The first error collected, for the report of a failed measure.
QByteArray firstError(const clsErrors &errors)
{
    const auto error = errors.Item(1);
    return error
               ? (error->Objekt + QLatin1Char('.') + error->Routine + QStringLiteral(": ") + error->DescriptionOriginal)
                     .toUtf8()
               : QByteArray("Fehler");
}

// A club whose current fiscal year holds the chart and the bookings of the measures.
class ChartClub : public BenchAccounting
{
public:
    ChartClub() : BenchAccounting()
    {
        application.setMandantNummer(3001);
        application.setBuchungsjahrNummer(2025);
        year = application.MyBuchungsjahr();
        fill(*year->myDbLayer());
    }

    static void fill(clsDbLayer &layer)
    {
        layer.BeginTrans();
        const DBStatement folderRow(
            QStringLiteral("INSERT INTO KONTENGRUPPEN (ID, ID_ID, KEY, NAME) VALUES (?, ?, ?, ?)"));
        const DBStatement accountRow(QStringLiteral(
            "INSERT INTO KONTEN (ID, NR, NAME, BIL_GUV, ID_KONTENGRUPPE, KEY_KONTENGRUPPE) VALUES (?, ?, ?, ?, ?, ?)"));
        // Above the keys of what the year's template brings along.
        qint32 folderId = 100000;
        qint32 accountId = 100000;
        const auto accounts = [&](qint32 id, const QString &key) {
            for (int i = 0; i < accountsPerFolder; ++i) {
                ++accountId;
                layer.ExecuteNative(accountRow,
                                    {accountId, accountId - 99000, QStringLiteral("Konto %1").arg(accountId - 99000),
                                     accountId % 2 + 1, id, key},
                                    QStringLiteral("bench"), QStringLiteral("fill"));
            }
        };
        for (int top = 1; top <= topFolders; ++top) {
            const qint32 topId = ++folderId;
            const QString topKey = QString::number(50 + top);
            layer.ExecuteNative(folderRow, {topId, 0, topKey, QStringLiteral("Bereich %1").arg(top)},
                                QStringLiteral("bench"), QStringLiteral("fill"));
            accounts(topId, topKey);
            for (int sub = 1; sub <= subfoldersEach; ++sub) {
                const QString key = topKey + QLatin1Char('.') + QString::number(sub);
                layer.ExecuteNative(folderRow, {++folderId, topId, key, QStringLiteral("Gruppe %1").arg(key)},
                                    QStringLiteral("bench"), QStringLiteral("fill"));
                accounts(folderId, key);
            }
        }
        const DBStatement booking(QStringLiteral(
            "INSERT INTO BUCHUNGEN (ID, STAPELNR, LFD_NR, KONTO, GEGENKONTO, WKZ, BETRAGSOLL, BETRAGHABEN, HABEN_SOLL, "
            "BELEG_DAT, BELEG_NR, BUCHTEXT, STEUERBETRAG, STEUERKONTO, KZGEBUCHT, SEITE_PN) VALUES (?, 1, ?, ?, ?, "
            "'EUR', ?, ?, ?, ?, ?, ?, ?, ?, -1, 0)"));
        for (int id = 1; id <= bookingCount; ++id) {
            const double net = 10.0 + id % 997;
            const bool sale = id % 3 != 0;
            layer.ExecuteNative(booking,
                                {id, id, bookedAccount, 8000 + id % 300, sale ? net * 1.19 : net,
                                 sale ? net : net * 1.19, sale ? QStringLiteral("S") : QStringLiteral("H"),
                                 conv::dateTime(QDate(2025, 1, 1).addDays(id % 365)), id,
                                 QStringLiteral("Beitrag Mitglied %1").arg(id % 5000), net * 0.19, sale ? 1776 : 1576},
                                QStringLiteral("bench"), QStringLiteral("fill"));
        }
        layer.CommitTrans();
    }
};

// The window opens on the year's top folders read again, shows them and paints once.
void OpenExplorer2000AccountsIn200Folders(benchmark::State &state)
{
    ChartClub club;
    int folders = 0;
    for (auto _ : state) {
        accounting::chart::fFIBUKontenrahmenLVIEW window;
        window.setParentObj(club.year->Kontengruppen(true));
        window.show();
        QApplication::processEvents();
        folders = window.explorer()->TreeView()->topLevelItemCount();
    }
    if (club.errors.Count() > 0 || folders != topFolders + 1)
        state.SkipWithError(firstError(club.errors).constData());
    state.counters["Ordner"] = folders;
}
BENCHMARK(OpenExplorer2000AccountsIn200Folders)->Unit(benchmark::kMillisecond)->Iterations(20);

// The display reads the account's bookings, works out the list's and the whole account's sums, and shows the
// first screen of rows.
void FillAccountDisplay20000Bookings(benchmark::State &state)
{
    ChartClub club;
    size_t rows = 0;
    for (auto _ : state) {
        accounting::chart::fFIBUKONTOANZEIGE window;
        window.Kontonummer = bookedAccount;
        window.setParentObj(std::make_shared<clsFIBUBUCHUNGEN>());
        window.show();
        QApplication::processEvents();
        rows = window.display()->bookings().size();
    }
    if (club.errors.Count() > 0 || rows != size_t(bookingCount))
        state.SkipWithError(firstError(club.errors).constData());
    state.counters["Buchungen"] = double(rows);
}
BENCHMARK(FillAccountDisplay20000Bookings)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
