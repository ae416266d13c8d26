// What the users wait for: opening a club, loading a large table, saving many rows.
//
//   build/bin/bench                (KALVERA_PROGRAM_DIR may point at another program folder)

#include "BenchClub.h"
#include "dblayer/clsDbLayer.h"
#include "dblayer/TableDefs.h"
#include "ddc/clsDDCApplication.h"
#include "jet/JetTranslator.h"
#include "pattern/CollectionBase.h"
#include "platform/BasicConversions.h"
#include "platform/clsErrors.h"
#include "platform/FileVersion.h"
#include "platform/Heap.h"
#include "SqliteDatabase.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>

namespace {

// A table of 30 columns as wide as the member record's list columns.
// clang-format off
#define BREIT_COLUMNS(X)                                                                                  \
    X(ID, "ID", Int32, Std)                                                                               \
    X(T1, "T1", Text, Std) X(T2, "T2", Text, Std) X(T3, "T3", Text, Std) X(T4, "T4", Text, Std)           \
    X(T5, "T5", Text, Std) X(T6, "T6", Text, Std) X(T7, "T7", Text, Std) X(T8, "T8", Text, Std)           \
    X(T9, "T9", Text, Std) X(T10, "T10", Text, Std)                                                       \
    X(L1, "L1", Int32, Std) X(L2, "L2", Int32, Std) X(L3, "L3", Int32, Std) X(L4, "L4", Int32, Std)       \
    X(L5, "L5", Int32, Std) X(L6, "L6", Int32, Std)                                                       \
    X(D1, "D1", Double, Std) X(D2, "D2", Double, Std) X(D3, "D3", Double, Std) X(D4, "D4", Double, Std)   \
    X(D5, "D5", Double, Std) X(D6, "D6", Double, Std)                                                     \
    X(DT1, "DT1", Date, Std) X(DT2, "DT2", Date, Std) X(DT3, "DT3", Date, Std)                            \
    X(B1, "B1", Bool, Std) X(B2, "B2", Bool, Std)                                                         \
    X(LAENDERUNG, "LAENDERUNG", Date, Std) X(LUSER, "LUSER", Text, Std)
// clang-format on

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

// The INSERT of a row of the wide table, its columns named: the layer adds a column of its own to every table it
// creates (the row's count of updates), which a statement without names would have to fill.
QString wideInsertText()
{
    QStringList columns;
    QStringList marks;
    for (const pattern::ColumnLayout &column : clsBREITItem::tableLayout().columns) {
        columns << QLatin1String(column.column);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO BREIT (%1) VALUES (%2)")
        .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

// A club that can hold a wide table of the benchmarks' own.
class Club : public BenchClub
{
public:
    void createWideTable(bool withRows)
    {
        TableDef table{
            QStringLiteral("BREIT"), {}, {{QStringLiteral("PrimaryKey"), true, true, false, {QStringLiteral("ID")}}}};
        for (const pattern::ColumnLayout &column : clsBREITItem::tableLayout().columns) {
            const int type = column.type == pattern::ColType::Text     ? jetText
                             : column.type == pattern::ColType::Int32  ? jetLong
                             : column.type == pattern::ColType::Double ? jetDouble
                             : column.type == pattern::ColType::Date   ? jetDate
                                                                       : jetBoolean;
            table.fields.push_back(
                {QLatin1String(column.column), type, type == jetText ? 50 : TableDefs::defaultSize(type)});
        }
        db().tableDefs().createTable(table, QStringLiteral("bench"), QStringLiteral("createWideTable"));
        if (!withRows)
            return;
        db().BeginTrans();
        const QString insert = wideInsertText();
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
            values << (row % 2 == 0) << false << QDateTime(QDate(2026, 12, 13), QTime(10, 0))
                   << QStringLiteral("admin");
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
    qint64 rows = 0;
    for (auto _ : state) {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM BREIT", -1, &stmt, nullptr);
        // Every column the collection's load reads, the layer's own count of updates included.
        const int columns = sqlite3_column_count(stmt);
        qint64 sum = 0;
        rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < columns; ++c) {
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
    if (rows != rowCount)
        state.SkipWithError("nicht alle Zeilen gelesen");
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
        if (collection->CountAll() != rowCount) {
            // The loop ends at its next test; the timing must not be touched after a skip.
            state.SkipWithError("nicht alle Zeilen geladen");
            break;
        }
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
    const QDateTime when = conv::dateTime(QDate(2026, 12, 13), QTime(10, 0));
    for (auto _ : state) {
        state.PauseTiming();
        club.db().ExecuteSQL(QStringLiteral("DELETE FROM BREIT"), QStringLiteral("bench"), QStringLiteral("insert"));
        auto collection = std::make_unique<clsBREIT>();
        for (int row = 0; row < rowCount; ++row) {
            auto item = collection->Add(pattern::StatusNew);
            item->setT1(QStringLiteral("Name %1").arg(row));
            item->setL1(row);
            item->setD1(row * 0.5);
            item->setDT1(when);
        }
        state.ResumeTiming();
        club.db().BeginTrans();
        collection->Apply();
        club.db().CommitTrans();
        // As with the load: letting go of the items is no part of writing them.
        state.PauseTiming();
        collection.reset();
        state.ResumeTiming();
    }
    if (club.errors.Count() > 0)
        state.SkipWithError("Fehler beim Speichern");
    state.SetItemsProcessed(state.iterations() * rowCount);
}
BENCHMARK(Insert10000RowsInOneTransaction)->Unit(benchmark::kMillisecond)->Iterations(3);

// The measure for drawing keys: one prepared statement that raises the counter and returns it, in one transaction.
void RawIdDraw10000InOneTransaction(benchmark::State &state)
{
    Club club;
    club.createWideTable(false);
    // The layer's own connection, which has the collation of the text columns.
    sqlite3 *db = club.db().database()->handle();
    char *message = nullptr;
    sqlite3_exec(db,
                 "DELETE FROM SATZZAEHLER WHERE TABELLE='BREIT'; INSERT INTO SATZZAEHLER (ID, TABELLE, FELD, WERT) "
                 "SELECT COALESCE(MAX(ID), 0) + 1, 'BREIT', 'ID', 0 FROM SATZZAEHLER",
                 nullptr, nullptr, &message);
    if (message) {
        state.SkipWithError(message);
        sqlite3_free(message);
    }
    sqlite3_stmt *draw = nullptr;
    sqlite3_prepare_v2(db, "UPDATE SATZZAEHLER SET WERT=WERT+1 WHERE TABELLE=? AND FELD=? RETURNING WERT", -1, &draw,
                       nullptr);
    qint64 last = 0;
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int row = 0; row < rowCount; ++row) {
            sqlite3_bind_text(draw, 1, "BREIT", -1, SQLITE_STATIC);
            sqlite3_bind_text(draw, 2, "ID", -1, SQLITE_STATIC);
            if (sqlite3_step(draw) == SQLITE_ROW)
                last = sqlite3_column_int64(draw, 0);
            sqlite3_step(draw);
            sqlite3_reset(draw);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(draw);
    if (last != qint64(state.iterations()) * rowCount)
        state.SkipWithError("Zähler falsch");
    state.SetItemsProcessed(state.iterations() * rowCount);
}
BENCHMARK(RawIdDraw10000InOneTransaction)->Unit(benchmark::kMillisecond);

// New keys for a table drawn through the layer inside the caller's transaction, as a collection's save does.
void GetNewId10000InOneTransaction(benchmark::State &state)
{
    Club club;
    club.createWideTable(false);
    qint32 last = 0;
    for (auto _ : state) {
        club.db().BeginTrans();
        for (int row = 0; row < rowCount; ++row)
            last = club.db().GetNewId(QStringLiteral("BREIT"), QStringLiteral("ID"), QStringLiteral("bench"),
                                      QStringLiteral("GetNewId"));
        club.db().CommitTrans();
    }
    if (club.errors.Count() > 0 || last != qint32(state.iterations()) * rowCount)
        state.SkipWithError("Fehler beim Ziehen");
    state.SetItemsProcessed(state.iterations() * rowCount);
}
BENCHMARK(GetNewId10000InOneTransaction)->Unit(benchmark::kMillisecond);

// The values a new row of the wide table binds: what Insert10000RowsInOneTransaction sets, the writer's stamp, and
// NULL for the rest; dates as the items hold them. Made before the measured loop, as the items hold them before the
// save; the loop copies them and puts the new key in, as the pattern's insert does.
std::vector<QVariantList> wideRows()
{
    std::vector<QVariantList> rows;
    rows.reserve(rowCount);
    const QVariant stamp = conv::dateTime(QDate(2026, 12, 13), QTime(10, 0));
    for (int row = 0; row < rowCount; ++row) {
        QVariantList values;
        values.reserve(30);
        values << QVariant() << QStringLiteral("Name %1").arg(row);
        for (int t = 2; t <= 10; ++t)
            values << QVariant();
        values << row;
        for (int l = 2; l <= 6; ++l)
            values << QVariant();
        values << row * 0.5;
        for (int d = 2; d <= 6; ++d)
            values << QVariant();
        values << stamp << QVariant() << QVariant() << false << false << stamp << QStringLiteral("admin");
        rows.push_back(values);
    }
    return rows;
}

// The measure for the pattern's insert: one prepared INSERT of the wide table bound and stepped 10,000 times in one
// transaction, keys from the loop. It writes the row the pattern writes for a new item: the four values set, every
// other column with its initial value (empty text, 0, the zero date, false), the change stamp and the writer.
void RawPreparedInsert10000(benchmark::State &state)
{
    Club club;
    club.createWideTable(false);
    // The layer's own connection, which has the collation of the text columns.
    sqlite3 *db = club.db().database()->handle();
    const QByteArray sql = wideInsertText().toUtf8();
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &insert, nullptr);
    const double stamp = conv::toJetDate(conv::dateTime(QDate(2026, 12, 13), QTime(10, 0)));
    const double zeroDate = conv::toJetDate(conv::dateTime(conv::zeroDate()));
    std::vector<QByteArray> names;
    for (int row = 0; row < rowCount; ++row)
        names.push_back(QStringLiteral("Name %1").arg(row).toUtf8());
    // Parameter positions of the wide table: ID, T1..T10, L1..L6, D1..D6, DT1..DT3, B1, B2, LAENDERUNG, LUSER.
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3_exec(db, "DELETE FROM BREIT", nullptr, nullptr, nullptr);
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int row = 0; row < rowCount; ++row) {
            const QByteArray &name = names[size_t(row)];
            sqlite3_bind_int64(insert, 1, row + 1);
            sqlite3_bind_text(insert, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            for (int text = 3; text <= 11; ++text)
                sqlite3_bind_text(insert, text, "", 0, SQLITE_STATIC);
            sqlite3_bind_int64(insert, 12, row);
            for (int number = 13; number <= 17; ++number)
                sqlite3_bind_int64(insert, number, 0);
            sqlite3_bind_double(insert, 18, row * 0.5);
            for (int number = 19; number <= 23; ++number)
                sqlite3_bind_double(insert, number, 0.0);
            sqlite3_bind_double(insert, 24, stamp);
            sqlite3_bind_double(insert, 25, zeroDate);
            sqlite3_bind_double(insert, 26, zeroDate);
            sqlite3_bind_int(insert, 27, 0);
            sqlite3_bind_int(insert, 28, 0);
            sqlite3_bind_double(insert, 29, stamp);
            sqlite3_bind_text(insert, 30, "admin", -1, SQLITE_STATIC);
            if (sqlite3_step(insert) != SQLITE_DONE)
                state.SkipWithError(sqlite3_errmsg(db));
            sqlite3_reset(insert);
            sqlite3_clear_bindings(insert);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(insert);
    state.SetItemsProcessed(state.iterations() * rowCount);
}
BENCHMARK(RawPreparedInsert10000)->Unit(benchmark::kMillisecond);

// The pattern's insert as it is written today: a new key from the layer, the statement text built for each row and
// run as Jet SQL.
void LayerInsert10000AsJetText(benchmark::State &state)
{
    Club club;
    club.createWideTable(false);
    const std::vector<QVariantList> rows = wideRows();
    for (auto _ : state) {
        state.PauseTiming();
        club.db().ExecuteSQL(QStringLiteral("DELETE FROM BREIT"), QStringLiteral("bench"), QStringLiteral("insert"));
        state.ResumeTiming();
        club.db().BeginTrans();
        for (int row = 0; row < rowCount; ++row) {
            const qint32 id = club.db().GetNewId(QStringLiteral("BREIT"), QStringLiteral("ID"),
                                                 QStringLiteral("clsBREITItem"), QStringLiteral("XX_Insert"));
            QVariantList values = rows[size_t(row)];
            values[0] = id;
            club.db().ExecuteSQL(wideInsertText(), values, QStringLiteral("clsBREITItem"), QStringLiteral("XX_Insert"));
        }
        club.db().CommitTrans();
    }
    if (club.errors.Count() > 0)
        state.SkipWithError(qPrintable(club.errors.Item(1)->DescriptionOriginal));
    state.SetItemsProcessed(state.iterations() * rowCount);
}
BENCHMARK(LayerInsert10000AsJetText)->Unit(benchmark::kMillisecond)->Iterations(3);

// The pattern's insert through the layer's native path: a new key drawn inside the transaction, the statement made
// once.
void LayerInsert10000Native(benchmark::State &state)
{
    Club club;
    club.createWideTable(false);
    const std::vector<QVariantList> rows = wideRows();
    const DBStatement insert(wideInsertText());
    for (auto _ : state) {
        state.PauseTiming();
        club.db().ExecuteSQL(QStringLiteral("DELETE FROM BREIT"), QStringLiteral("bench"), QStringLiteral("insert"));
        state.ResumeTiming();
        club.db().BeginTrans();
        for (int row = 0; row < rowCount; ++row) {
            const qint32 id = club.db().GetNewId(QStringLiteral("BREIT"), QStringLiteral("ID"),
                                                 QStringLiteral("clsBREITItem"), QStringLiteral("XX_Insert"));
            QVariantList values = rows[size_t(row)];
            values[0] = id;
            club.db().ExecuteNative(insert, values, QStringLiteral("clsBREITItem"), QStringLiteral("XX_Insert"));
        }
        club.db().CommitTrans();
    }
    if (club.errors.Count() > 0)
        state.SkipWithError(qPrintable(club.errors.Item(1)->DescriptionOriginal));
    state.SetItemsProcessed(state.iterations() * rowCount);
}
BENCHMARK(LayerInsert10000Native)->Unit(benchmark::kMillisecond);

// The translation of one long statement, uncached: a selection by member numbers with a clause per number, each
// with a TOP subquery, a text comparison and a concatenation. Four times the clauses should take four times as long.
void TranslateLongStatement(benchmark::State &state)
{
    QStringList clauses;
    for (int i = 0; i < state.range(0); ++i)
        clauses << QStringLiteral(
                       "(MITGL_NR = %1 AND ID IN (SELECT TOP 1 ID FROM ADRESSEN WHERE NAME1 = 'M%1' ORDER BY "
                       "GEBTAG DESC) AND Left(VORNAME, 1) = 'a' & NAME1)")
                       .arg(i);
    const QString sql = QStringLiteral("SELECT * FROM ADRESSEN WHERE ") + clauses.join(QStringLiteral(" OR "));
    for (auto _ : state)
        benchmark::DoNotOptimize(jet::translateStatement(sql));
    state.SetBytesProcessed(state.iterations() * sql.size() * qsizetype(sizeof(QChar)));
}
BENCHMARK(TranslateLongStatement)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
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
} // namespace
