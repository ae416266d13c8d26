// What the users wait for in every list screen: the data grid showing, sorting and grouping 50,000 rows (the first
// sort and grouping apart from later ones), and a list of 10,000 members shown and sorted as the screens fill it:
// row by row in the screen's own code, or from a source over the collection or over the statement.
//
//   build/bin/bench_grid

#include "BenchMain.h"
#include "dblayer/clsDbLayer.h"
#include "dblayer/TableDefs.h"
#include "lists/CollectionSource.h"
#include "lists/StatementSource.h"
#include "pattern/CollectionBase.h"
#include "pattern/DataContext.h"
#include "platform/clsErrors.h"
#include "platform/DataGrid.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QTemporaryDir>
#include <QTreeView>

namespace {

constexpr int rows = 50000;

// The rows a screen holds for its grid: name, first name, town and member number.
struct ScreenRows
{
    ScreenRows()
    {
        for (int row = 0; row <= rows; ++row) {
            names.push_back(QStringLiteral("Müller %1").arg(row * 7919 % rows));
            towns.push_back(QStringLiteral("Ort %1").arg(row % 40));
        }
    }
    std::vector<QString> names;
    std::vector<QString> towns;
};

const ScreenRows &screenRows()
{
    static const ScreenRows held;
    return held;
}

// A grid as the address list fills it: name, first name, town, member number and a date, row by row on request
// from what the screen holds.
struct Grid
{
    Grid()
    {
        grid.AddColumn(QStringLiteral("NAME1"), QStringLiteral("Name"));
        grid.AddColumn(QStringLiteral("VORNAME"), QStringLiteral("Vorname"));
        grid.AddColumn(QStringLiteral("ORT"), QStringLiteral("Ort"));
        grid.AddColumn(QStringLiteral("MITGL_NR"), QStringLiteral("Mitgl.-Nr."))
            .setSortType(platform::DataGridSortType::Numeric);
        const ScreenRows &held = screenRows();
        QObject::connect(&grid, &platform::DataGrid::UnboundReadData,
                         [&held](int row, platform::DataGridRowValues &values) {
                             values.setValue(QStringLiteral("NAME1"), held.names[size_t(row)]);
                             values.setValue(QStringLiteral("VORNAME"), QStringLiteral("Anna"));
                             values.setValue(QStringLiteral("ORT"), held.towns[size_t(row)]);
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

// A first step on a freshly filled grid, which reads every row first: each on a grid of its own.
template <class Step> void onFreshGrids(benchmark::State &state, Step step)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto g = std::make_unique<Grid>();
        g->grid.setItemCount(rows);
        state.ResumeTiming();
        step(g->grid);
        benchmark::DoNotOptimize(g->grid.RowCount());
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
}

void FirstSortGrid50000RowsByName(benchmark::State &state)
{
    onFreshGrids(state, [](platform::DataGrid &grid) { grid.AddSortKey(QStringLiteral("NAME1")); });
}
BENCHMARK(FirstSortGrid50000RowsByName)->Unit(benchmark::kMillisecond);

// Sorting again by the same column, the rows read.
void ResortGrid50000RowsByName(benchmark::State &state)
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
BENCHMARK(ResortGrid50000RowsByName)->Unit(benchmark::kMillisecond);

void FirstGroupGrid50000RowsByTown(benchmark::State &state)
{
    onFreshGrids(state, [](platform::DataGrid &grid) { grid.AddGroup(QStringLiteral("ORT")); });
}
BENCHMARK(FirstGroupGrid50000RowsByTown)->Unit(benchmark::kMillisecond);

void RegroupGrid50000RowsByTown(benchmark::State &state)
{
    Grid g;
    g.grid.setItemCount(rows);
    for (auto _ : state) {
        g.grid.ClearGroups();
        g.grid.AddGroup(QStringLiteral("ORT"));
        benchmark::DoNotOptimize(g.grid.RowCount());
    }
}
BENCHMARK(RegroupGrid50000RowsByTown)->Unit(benchmark::kMillisecond);

// ---- a list of 10,000 members

constexpr int members = 10000;

#define MITGLIED_COLUMNS(X)                                                                                            \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(NAME1, "NAME1", Text, Std)                                                                                       \
    X(VORNAME, "VORNAME", Text, Std)                                                                                   \
    X(Ort, "ORT", Text, Std)                                                                                           \
    X(MITGL_NR, "MITGL_NR", Double, Std)                                                                               \
    X(EINTRITT, "EINTRITT", Date, Std)                                                                                 \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)                                                                             \
    X(LUSER, "LUSER", Text, Std)

class clsMITGLIEDItem : public pattern::ItemBase
{
public:
    enum Column { MITGLIED_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        MITGLIED_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout()
    {
        static const pattern::TableLayout layout = pattern::makeLayout("MITGLIED", "clsMITGLIED", "clsMITGLIEDItem",
                                                                       {MITGLIED_COLUMNS(PATTERN_COLUMN_LAYOUT)});
        return layout;
    }
    clsMITGLIEDItem() : ItemBase(tableLayout()) {}
    MITGLIED_COLUMNS(PATTERN_COLUMN_ACCESSORS)
};

class clsMITGLIED : public pattern::Collection<clsMITGLIEDItem>
{
};

// A database of the benchmark's own with the members' table, and the members loaded once, as a list screen holds them.
struct MemberList
{
    MemberList()
    {
        auto layer = std::make_unique<clsDbLayer>();
        layer->setErrors(&errors);
        const QString file = folder.filePath(QStringLiteral("liste.mdb"));
        layer->CreateDatabase(file, QStringLiteral("bench"), QStringLiteral("MemberList"));
        layer->OpenIt(file, false, true);
        context = std::make_unique<pattern::DatabaseContext>(std::move(layer));
        context->setErrors(&errors);
        const TableDef table{QStringLiteral("MITGLIED"),
                             {{QStringLiteral("ID"), jetLong, 4},
                              {QStringLiteral("NAME1"), jetText, 50},
                              {QStringLiteral("VORNAME"), jetText, 50},
                              {QStringLiteral("ORT"), jetText, 50},
                              {QStringLiteral("MITGL_NR"), jetDouble, 8},
                              {QStringLiteral("EINTRITT"), jetDate, 8},
                              {QStringLiteral("LAENDERUNG"), jetDate, 8},
                              {QStringLiteral("LUSER"), jetText, 50}},
                             {{QStringLiteral("PrimaryKey"), true, true, false, {QStringLiteral("ID")}}}};
        db().tableDefs().createTable(table, QStringLiteral("bench"), QStringLiteral("MemberList"));
        db().ExecuteNative(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                           "INSERT INTO MITGLIED (ID, NAME1, VORNAME, ORT, MITGL_NR, EINTRITT) "
                           "SELECT i, 'Müller ' || ((i * 7919) % ?), 'Anna', 'Ort ' || (i % 40), i, 40000 + i % 9000 "
                           "FROM n"),
            {members, members}, QStringLiteral("bench"), QStringLiteral("MemberList"));
        list = std::make_shared<clsMITGLIED>();
        list->setContext(context.get());
        list->OpenCollection(statement);
    }

    clsDbLayer &db() { return *context->DBLayer(); }

    const QString statement = QStringLiteral("SELECT * FROM MITGLIED");
    QTemporaryDir folder;
    clsErrors errors;
    std::unique_ptr<pattern::DatabaseContext> context;
    std::shared_ptr<clsMITGLIED> list;
};

MemberList &memberList()
{
    static MemberList list;
    return list;
}

// How the grid gets its rows: the screen fills each row from the collection's item in its own code (as before the
// sources), or the grid reads them from a source over the collection or over the statement.
enum class Feed { Screen, Collection, Statement };

// The members' grid on screen (offscreen), with its first rows painted.
struct MemberGrid
{
    explicit MemberGrid(Feed feed)
    {
        using Prop = clsMITGLIEDItem::Prop;
        grid.AddColumn(QStringLiteral("ColIndex")).setVisible(false);
        grid.AddColumn(Prop::NAME1, QStringLiteral("Name"));
        grid.AddColumn(Prop::VORNAME, QStringLiteral("Vorname"));
        grid.AddColumn(Prop::Ort, QStringLiteral("Ort"));
        grid.AddColumn(Prop::MITGL_NR, QStringLiteral("M-Nr")).setSortType(platform::DataGridSortType::Numeric);
        grid.AddColumn(Prop::EINTRITT, QStringLiteral("Eintritt")).setSortType(platform::DataGridSortType::Date);
        grid.Column(QStringLiteral("EINTRITT"))->setFormat(QStringLiteral("dd.mm.yyyy"));
        grid.resize(900, 600);
        MemberList &members = memberList();
        switch (feed) {
        case Feed::Screen:
            QObject::connect(&grid, &platform::DataGrid::UnboundReadData,
                             [&members](int row, platform::DataGridRowValues &values) {
                                 const auto item = members.list->Item(row);
                                 if (!item)
                                     return;
                                 values.setValue(QStringLiteral("NAME1"), item->NAME1());
                                 values.setValue(QStringLiteral("VORNAME"), item->VORNAME());
                                 values.setValue(QStringLiteral("ORT"), item->Ort());
                                 if (item->MITGL_NR() > 0)
                                     values.setValue(QStringLiteral("MITGL_NR"), item->MITGL_NR());
                                 values.setValue(QStringLiteral("EINTRITT"), item->EINTRITT());
                             });
            grid.setItemCount(members.list->CountAll());
            break;
        case Feed::Collection:
            grid.setSource(std::make_shared<lists::CollectionSource>(members.list),
                           {{QStringLiteral("MITGL_NR"), Prop::MITGL_NR, platform::DataGridCellRule::PositiveOnly}});
            break;
        case Feed::Statement:
            grid.setSource(std::make_shared<lists::StatementSource>(&members.db(), members.statement),
                           {{QStringLiteral("MITGL_NR"), Prop::MITGL_NR, platform::DataGridCellRule::PositiveOnly}});
            break;
        }
        grid.show();
        QCoreApplication::processEvents();
    }
    platform::DataGrid grid;
};

// The list opened and sorted by name once: what the user waits for before the first sorted screen.
void ShowAndSort10000Members(benchmark::State &state, Feed feed)
{
    memberList();
    for (auto _ : state) {
        MemberGrid g(feed);
        g.grid.AddSortKey(QStringLiteral("NAME1"));
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(g.grid.CellText(1, QStringLiteral("NAME1")));
    }
    if (memberList().errors.Count() > 0)
        state.SkipWithError("Fehler beim Lesen");
}
BENCHMARK_CAPTURE(ShowAndSort10000Members, screen, Feed::Screen)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ShowAndSort10000Members, collection, Feed::Collection)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ShowAndSort10000Members, statement, Feed::Statement)->Unit(benchmark::kMillisecond);

// A shown list sorted again by another column, as header clicks do.
void Resort10000Members(benchmark::State &state, Feed feed)
{
    MemberGrid g(feed);
    const QString keys[] = {QStringLiteral("NAME1"), QStringLiteral("MITGL_NR"), QStringLiteral("EINTRITT")};
    int next = 0;
    for (auto _ : state) {
        g.grid.setSortKeys({{keys[next++ % 3], Qt::AscendingOrder}});
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(g.grid.CellText(1, QStringLiteral("NAME1")));
    }
}
BENCHMARK_CAPTURE(Resort10000Members, screen, Feed::Screen)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Resort10000Members, collection, Feed::Collection)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Resort10000Members, statement, Feed::Statement)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
