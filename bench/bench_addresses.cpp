// What the club staff wait for in the address list, on a club of 50,000 addresses: the module's first screen, a
// re-sort by a column header, a search with one hit, and a bulk field update over every member.

#include "BenchClub.h"

#include "controls/bapiADRGrid.h"
#include "members/addresses/AddressScreens.h"
#include "members/addresses/conADR.h"
#include "platform/DataGrid.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/members/clsADRESSEN.h"

#include <benchmark/benchmark.h>
#include <QApplication>

namespace {

constexpr int addressCount = 50000;

// The club's addresses in the main club, one of them with a surname no other has.
class AddressClub : public BenchClub
{
public:
    AddressClub()
    {
        db().BeginTrans();
        for (int row = 1; row <= addressCount; ++row) {
            const QString name = row == addressCount / 2
                                     ? QStringLiteral("Zimmermann-Unikat")
                                     : QStringLiteral("Name %1").arg(row % 997, 3, 10, QLatin1Char('0'));
            db().ExecuteSQL(
                QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, ANREDE, NAME1, VORNAME, "
                               "STRASSE, PLZ, ORT, GEBTAG, ZAHLART, WKZ, ZEITUNG, KZEHEMALIG) VALUES (?, ?, ?, ?, "
                               "'Frau', ?, ?, ?, ?, ?, ?, 'RE', 1, 'N', 0)"),
                {row, row, row, row, name, QStringLiteral("Vorname %1").arg(row % 89),
                 QStringLiteral("Lindenweg %1").arg(row % 200), QStringLiteral("%1").arg(34000 + row % 900),
                 QStringLiteral("Ort %1").arg(row % 300), QDate(1940, 1, 1).addDays(row % 30000)},
                QStringLiteral("bench"), QStringLiteral("fill"));
            db().ExecuteSQL(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, EINTRITT, AKTIV) "
                                           "VALUES (?, ?, 0, ?, 'A')"),
                            {row, row, QDate(1990, 1, 1).addDays(row % 12000)}, QStringLiteral("bench"),
                            QStringLiteral("fill"));
        }
        addAdministrator();
        db().CommitTrans();
        members::addresses::registerScreens();
    }

    // The module shown over a freshly loaded list of every address, as the shell opens it.
    std::unique_ptr<members::addresses::conADR> openModule()
    {
        auto list = std::make_shared<clsADRESSEN>();
        list->setParent(&application);
        list->OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN ORDER BY NAME1 ASC"));
        auto module = std::make_unique<members::addresses::conADR>();
        module->resize(1200, 800);
        module->setParentObj(list);
        module->show();
        QApplication::processEvents();
        return module;
    }
};

AddressClub &club()
{
    static AddressClub instance;
    return instance;
}

void OpenAddressModule50000Addresses(benchmark::State &state)
{
    AddressClub &bench = club();
    for (auto _ : state) {
        auto module = bench.openModule();
        if (module->Grid()->Grid()->RowCount() != addressCount)
            state.SkipWithError("nicht alle Adressen");
        state.PauseTiming();
        module.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenAddressModule50000Addresses)->Unit(benchmark::kMillisecond);

// The share of the list load in the open: the shared list of every address read alone.
void LoadAddressList50000Addresses(benchmark::State &state)
{
    AddressClub &bench = club();
    for (auto _ : state) {
        clsADRESSEN list;
        list.setParent(&bench.application);
        list.OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN ORDER BY NAME1 ASC"));
        state.PauseTiming();
        list.ClearChilds();
        state.ResumeTiming();
    }
}
BENCHMARK(LoadAddressList50000Addresses)->Unit(benchmark::kMillisecond);

void ResortByHeader50000Addresses(benchmark::State &state)
{
    auto module = club().openModule();
    const char *columns[] = {"perOrt", "perName1"};
    int next = 0;
    for (auto _ : state) {
        Q_EMIT module->Grid()->Grid()->ColumnHeaderClick(QLatin1String(columns[next++ % 2]));
        QApplication::processEvents();
    }
}
BENCHMARK(ResortByHeader50000Addresses)->Unit(benchmark::kMillisecond);

void SearchOneHit50000Addresses(benchmark::State &state)
{
    auto module = club().openModule();
    for (auto _ : state) {
        module->Search(QStringLiteral("Zimmermann*"));
        QApplication::processEvents();
        if (module->Grid()->Grid()->RowCount() != 1)
            state.SkipWithError("nicht genau ein Treffer");
    }
}
BENCHMARK(SearchOneHit50000Addresses)->Unit(benchmark::kMillisecond);

void BulkFieldUpdate50000Addresses(benchmark::State &state)
{
    AddressClub &bench = club();
    bench.db().ExecuteSQL(QStringLiteral("DELETE FROM FELDER WHERE ID = 9999"), {}, QStringLiteral("bench"),
                          QStringLiteral("field"));
    bench.db().ExecuteSQL(QStringLiteral("INSERT INTO FELDER (ID, TABELLE, DBFELD, CAPTION, DATENTYP, "
                                         "KZMASSENDATENPFLEGE) VALUES (9999, 'ADRESSEN', 'BERUF', 'Beruf', 0, True)"),
                          {}, QStringLiteral("bench"), QStringLiteral("field"));
    int run = 0;
    for (auto _ : state) {
        const qint32 changed = bench.application.Massendatenpflege(nullptr, 9999, QString(), QString(),
                                                                   QStringLiteral("Beruf %1").arg(++run), QString());
        if (changed != addressCount)
            state.SkipWithError("nicht alle Mitglieder geändert");
    }
}
BENCHMARK(BulkFieldUpdate50000Addresses)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    platform::setMessageBoxHandler([](const QString &, int, const QString &) { return int(platform::vbYes); });
    platform::setFormHandler([](QDialog &) {});
    return runBenchmarks<QApplication>(argc, argv);
}
