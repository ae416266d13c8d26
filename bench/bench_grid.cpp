// What the users wait for in every list screen: the data grid showing, sorting and grouping 50,000 rows.
//
//   build/bin/bench_grid

#include "platform/DataGrid.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QTreeView>

namespace {

constexpr int rows = 50000;

// A grid as the address list fills it: name, first name, town, member number and a date, row by row on request.
struct Grid
{
    Grid()
    {
        grid.AddColumn(QStringLiteral("NAME1"), QStringLiteral("Name"));
        grid.AddColumn(QStringLiteral("VORNAME"), QStringLiteral("Vorname"));
        grid.AddColumn(QStringLiteral("ORT"), QStringLiteral("Ort"));
        grid.AddColumn(QStringLiteral("MITGL_NR"), QStringLiteral("Mitgl.-Nr."))
            .setSortType(platform::DataGridSortType::Numeric);
        QObject::connect(&grid, &platform::DataGrid::UnboundReadData, [](int row, platform::DataGridRowValues &values) {
            values.setValue(QStringLiteral("NAME1"), QStringLiteral("Müller %1").arg(row * 7919 % rows));
            values.setValue(QStringLiteral("VORNAME"), QStringLiteral("Anna"));
            values.setValue(QStringLiteral("ORT"), QStringLiteral("Ort %1").arg(row % 40));
            values.setValue(QStringLiteral("MITGL_NR"), row);
        });
        grid.resize(900, 600);
    }
    platform::DataGrid grid;
};

void FillGrid50000Rows(benchmark::State &state)
{
    for (auto _ : state) {
        Grid g;
        g.grid.setItemCount(rows);
        benchmark::DoNotOptimize(g.grid.RowCount());
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(FillGrid50000Rows)->Unit(benchmark::kMillisecond);

void SortGrid50000RowsByName(benchmark::State &state)
{
    Grid g;
    g.grid.setItemCount(rows);
    bool ascending = true;
    for (auto _ : state) {
        g.grid.ClearSortKeys();
        g.grid.AddSortKey(QStringLiteral("NAME1"), ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        ascending = !ascending;
    }
}
BENCHMARK(SortGrid50000RowsByName)->Unit(benchmark::kMillisecond);

void GroupGrid50000RowsByTown(benchmark::State &state)
{
    Grid g;
    g.grid.setItemCount(rows);
    for (auto _ : state) {
        g.grid.ClearGroups();
        g.grid.AddGroup(QStringLiteral("ORT"));
        benchmark::DoNotOptimize(g.grid.RowCount());
    }
}
BENCHMARK(GroupGrid50000RowsByTown)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
