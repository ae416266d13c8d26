// What the users wait for: opening a club, loading a large table, saving many rows.
//
//   build/bin/bench                (KALVERA_PROGRAM_DIR may point at another program folder)

#include "BenchClub.h"
#include "ddc/clsDDCApplication.h"
#include "dblayer/TableDefs.h"
#include "dblayer/clsDbLayer.h"
#include "platform/FileVersion.h"
#include "platform/Heap.h"
#include "platform/clsErrors.h"
#include "pattern/CollectionBase.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// A table of 30 columns as wide as the member record's list columns.
#define BREIT_COLUMNS(X)                                                                                               \
    X(ID, "ID", Int32, Std) X(T1, "T1", Text, Std) X(T2, "T2", Text, Std) X(T3, "T3", Text, Std)                       \
    X(T4, "T4", Text, Std) X(T5, "T5", Text, Std) X(T6, "T6", Text, Std) X(T7, "T7", Text, Std)                        \
    X(T8, "T8", Text, Std) X(T9, "T9", Text, Std) X(T10, "T10", Text, Std) X(L1, "L1", Int32, Std)                     \
    X(L2, "L2", Int32, Std) X(L3, "L3", Int32, Std) X(L4, "L4", Int32, Std) X(L5, "L5", Int32, Std)                    \
    X(L6, "L6", Int32, Std) X(D1, "D1", Double, Std) X(D2, "D2", Double, Std) X(D3, "D3", Double, Std)                 \
    X(D4, "D4", Double, Std) X(D5, "D5", Double, Std) X(D6, "D6", Double, Std) X(DT1, "DT1", Date, Std)               \
    X(DT2, "DT2", Date, Std) X(DT3, "DT3", Date, Std) X(B1, "B1", Bool, Std) X(B2, "B2", Bool, Std)                    \
    X(LAENDERUNG, "LAENDERUNG", Date, Std) X(LUSER, "LUSER", Text, Std)

class clsBREITItem : public pattern::ItemBase
{
public:
    enum Column { BREIT_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    static const pattern::TableLayout &tableLayout()
    {
        static const pattern::TableLayout layout =
            pattern::makeLayout("BREIT", "clsBREIT", "clsBREITItem", {BREIT_COLUMNS(PATTERN_COLUMN_LAYOUT)});
        return layout;
    }
    clsBREITItem() : ItemBase(tableLayout()) {}
    BREIT_COLUMNS(PATTERN_COLUMN_ACCESSORS)
};

class clsBREIT : public pattern::Collection<clsBREITItem>
{
};

constexpr int rowCount = 10000;

// A club that can hold a wide table of the benchmarks' own.
class Club : public BenchClub
{
public:
    void createWideTable(bool withRows)
    {
        TableDef table{QStringLiteral("BREIT"), {}, {{QStringLiteral("PrimaryKey"), true, true, false, {QStringLiteral("ID")}}}};
        for (const pattern::ColumnLayout &column : clsBREITItem::tableLayout().columns) {
            const int type = column.type == pattern::ColType::Text     ? jetText
                             : column.type == pattern::ColType::Int32  ? jetLong
                             : column.type == pattern::ColType::Double ? jetDouble
                             : column.type == pattern::ColType::Date   ? jetDate
                                                                      : jetBoolean;
            table.fields.push_back({QLatin1String(column.column), type, type == jetText ? 50 : TableDefs::defaultSize(type)});
        }
        db().tableDefs().createTable(table, QStringLiteral("bench"), QStringLiteral("createWideTable"));
        if (!withRows)
            return;
        db().BeginTrans();
        QStringList marks;
        for (size_t i = 0; i < table.fields.size(); ++i)
            marks << QStringLiteral("?");
        const QString insert = QStringLiteral("INSERT INTO BREIT VALUES (%1)").arg(marks.join(QLatin1Char(',')));
        for (int row = 1; row <= rowCount; ++row) {
            QVariantList values{row};
            for (int t = 1; t <= 10; ++t)
                values << QStringLiteral("Text %1 Müller %2").arg(t).arg(row);
            for (int l = 1; l <= 6; ++l)
                values << row * l;
            for (int d = 1; d <= 6; ++d)
                values << row * 1.25 + d;
            for (int dt = 1; dt <= 3; ++dt)
                values << QDateTime(QDate(2026, 1, 1).addDays(row % 365 + dt), QTime(8, 0));
            values << (row % 2 == 0) << false << QDateTime(QDate(2026, 12, 13), QTime(10, 0)) << QStringLiteral("admin");
            db().ExecuteSQL(insert, values, QStringLiteral("bench"), QStringLiteral("createWideTable"));
        }
        db().CommitTrans();
    }

};

// A member database with 10,000 rows of 30 columns besides its own tables, opened with the dictionary's check.
void OpenMemberDatabase(benchmark::State &state)
{
    Club club;
    club.createWideTable(true);
    for (auto _ : state) {
        clsDbLayer layer;
        layer.setErrors(&club.errors);
        const bool ok = layer.OpenIt(club.path, false, false);
        benchmark::DoNotOptimize(ok);
    }
    if (club.errors.Count() > 0)
        state.SkipWithError("Fehler beim Öffnen");
}
BENCHMARK(OpenMemberDatabase)->Unit(benchmark::kMillisecond);

// The measure for the collection load: every column of every row read by a plain loop on the same file.
void PlainSqliteLoop(benchmark::State &state)
{
    Club club;
    club.createWideTable(true);
    sqlite3 *db = nullptr;
    sqlite3_open_v2(club.path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : state) {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM BREIT", -1, &stmt, nullptr);
        qint64 sum = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < 30; ++c) {
                switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_INTEGER:
                    sum += sqlite3_column_int64(stmt, c);
                    break;
                case SQLITE_FLOAT:
                    sum += qint64(sqlite3_column_double(stmt, c));
                    break;
                default:
                    sum += sqlite3_column_bytes(stmt, c) + (sqlite3_column_text(stmt, c) ? 1 : 0);
                }
            }
        }
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * rowCount);
}
BENCHMARK(PlainSqliteLoop)->Unit(benchmark::kMillisecond);

void OpenCollection10000Rows(benchmark::State &state)
{
    Club club;
    club.createWideTable(true);
    for (auto _ : state) {
        auto collection = std::make_unique<clsBREIT>();
        collection->OpenCollection();
        if (collection->CountAll() != rowCount)
            state.SkipWithError("nicht alle Zeilen geladen");
        // Letting go of the items is no part of loading them.
        state.PauseTiming();
        collection.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rowCount);
}
BENCHMARK(OpenCollection10000Rows)->Unit(benchmark::kMillisecond);

void Insert10000RowsInOneTransaction(benchmark::State &state)
{
    Club club;
    club.createWideTable(false);
    for (auto _ : state) {
        state.PauseTiming();
        club.db().ExecuteSQL(QStringLiteral("DELETE FROM BREIT"), QStringLiteral("bench"), QStringLiteral("insert"));
        clsBREIT collection;
        for (int row = 0; row < rowCount; ++row) {
            auto item = collection.Add(pattern::StatusNew);
            item->setT1(QStringLiteral("Name %1").arg(row));
            item->setL1(row);
            item->setD1(row * 0.5);
            item->setDT1(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
        }
        state.ResumeTiming();
        club.db().BeginTrans();
        collection.Apply();
        club.db().CommitTrans();
    }
    if (club.errors.Count() > 0)
        state.SkipWithError("Fehler beim Speichern");
    state.SetItemsProcessed(state.iterations() * rowCount);
}
BENCHMARK(Insert10000RowsInOneTransaction)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    platform::tuneHeap(); // as the program does
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
namespace {
void ReadRowsOnly(benchmark::State &state)
{
    Club club;
    club.createWideTable(true);
    for (auto _ : state) {
        qint64 n = 0;
        club.db().ReadRows(QStringLiteral("SELECT * FROM BREIT"), {}, QString(), QString(), [&n](DBRecordset &row) {
            n += row.FieldCount();
            return true;
        });
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(ReadRowsOnly)->Unit(benchmark::kMillisecond);
}
