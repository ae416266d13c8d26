// What the club staff wait for in the address list, on the benchmark club of 50,000 members: the module's first
// screen (the member list with telephone and e-mail columns), a re-sort by a column header, a search with one hit,
// and a bulk field update over every member.

#include "BenchClub.h"
#include "BenchClubFile.h"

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

// The benchmark club of 50,000 members, with the administrator holding every right.
class AddressClub : public BenchClub
{
public:
    AddressClub() : BenchClub(benchclub::clubFile(benchrun::scaled(addressCount)))
    {
        members::addresses::registerScreens();
        currentMembers = count(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE KZEHEMALIG = 0"));
    }

    // The list leaves the former members out.
    qint64 currentMembers = 0;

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
        if (module->Grid()->Grid()->RowCount() != bench.currentMembers) {
            state.SkipWithError("nicht alle Adressen");
            break;
        }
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
        module->Search(benchclub::uniqueSurname() + QLatin1Char('*'));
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
        if (changed != benchrun::scaled(addressCount))
            state.SkipWithError(("nicht alle Mitglieder geändert: " + std::to_string(changed)).c_str());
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
