// The watch over what SQLite is told to write (WriteCheck.h): the database layer hands it each row a connection is
// about to change (WriteWatch.h); it notes the row with what it held before the unit of work first changed it, and
// as the unit commits it reads what the rows hold then, a few statements per table the unit wrote.
#include "WriteCheck.h"

#include "WriteCheckExceptions.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/TableDefs.h"
#include "dblayer/WriteWatch.h"
#include "pattern/TableLayout.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <QByteArray>
#include <QFile>
#include <sqlite3.h>
#include <string>
#include <unordered_map>
#include <vector>

namespace writecheck {

namespace {

// How far a stamp may lie before the unit began (a long run stamps all its rows with the time it began) or after
// the clock's time as the unit commits, and still be one of the unit's.
constexpr double stampBefore = 1.0 / 24.0;
// Both spans are fractions of a day, the unit of the dates they are added to: 1/24 is an hour,
// 1/24/60 a minute. A unit begun at 10:00 that commits at 10:05 accepts stamps from 09:00 to
// 10:06.
constexpr double stampAfter = 1.0 / 24.0 / 60.0;

// Layouts and the database may spell the same name in different case, so tables and columns are
// keyed and compared here by this form. A name that skips it is simply not found in Shape::tables.
std::string upper(std::string_view name)
{
    std::string text(name);
    // The cast matters for bytes above 127: std::toupper is undefined for a negative char.
    for (char &c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Schema, table and column names cannot be bound as statement parameters, so they go into the SQL
// text as quoted identifiers. A quote inside the name is doubled: a"b becomes "a""b".
QString quoted(const std::string &name)
{
    QString text = QString::fromStdString(name);
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The kinds of database the watch holds to its checks.
enum class Kind { Other, Members, Accounting, Year };

// ---------------------------------------------------------------------------------------------------------------
// What the layouts declare

// A row of `table` that names, in `column`, a row of `ownerTable` by its `ownerKey` (of the kind whose `kindColumn`
// holds `kindValue`).
struct Declared
{
    bool accounting = false; // a layout of the accounting (its master database and the years'), else the members'
    std::string table;
    std::string column;
    std::string ownerTable;
    std::string ownerKey;
    std::string kindColumn;
    QString kindValue;
    const char *declaredAs; // how the layout declares it
};

// Built once, on the first call, from the layouts registered by then. Tables keep pointers to its
// elements (Table::Names, Table::NamedBy) and checkVanished groups by those pointers, so the list
// must not grow or be rebuilt afterwards.
const std::vector<Declared> &declared()
{
    static const std::vector<Declared> list = [] {
        std::vector<Declared> made;
        for (const pattern::TableLayout *layout : pattern::registeredLayouts()) {
            // The accounting's layouts are told from the members' by the prefix of their item
            // class alone; readShape uses the flag to match a layout to the kind of database.
            const bool accounting = layout->itemClass.startsWith(QLatin1String("clsFIBU"));
            const auto add = [&](int column, const QString &table, const QString &key, const QString &kindColumn,
                                 const QString &kindValue, const char *as) {
                // A negative column stands for no column in this table. It has to go before the
                // cast to size_t below, which would turn -1 into a huge index.
                if (column < 0)
                    return;
                made.push_back({accounting, upper(layout->table.toStdString()),
                                upper(layout->columns[size_t(column)].column), upper(table.toStdString()),
                                upper(key.toStdString()), upper(kindColumn.toStdString()), kindValue, as});
            };
            for (const pattern::TableLayout::Owner &owner : layout->owners) {
                // An owner in another database is looked up by the save under that file's lock.
                if (!owner.database)
                    add(owner.column, owner.table, owner.key, owner.kindColumn, owner.kindValue, "owner");
            }
            for (const pattern::TableLayout::Reference &reference : layout->references)
                add(reference.column, reference.table, reference.key, reference.kindColumn, reference.kindValue,
                    "reference");
        }
        return made;
    }();
    return list;
}

// ---------------------------------------------------------------------------------------------------------------
// A connection's structure

// A table as the watch reads its rows.
struct Table
{
    std::string name; // as the database spells it
    std::vector<std::string> columns;
    // These three are positions in `columns`, -1 where the table has no such column. They serve
    // both the preupdate calls and the columns of a SELECT *, which is why `columns` keeps the
    // table's own order.
    int laenderung = -1;
    int version = -1;
    int id = -1;
    // Per column: whether a change of it asks for a new stamp (not for the stamp's own columns, nor for those an
    // exception names).
    std::vector<char> asksStamp;
    // The rows this table's rows name, by the column that names them.
    struct Names
    {
        const Declared *declared;
        int column;
    };
    std::vector<Names> names;
    // The references that name rows of this table: where its key and its kind stand.
    struct NamedBy
    {
        const Declared *declared;
        int key;
        // -1 when the reference asks for no kind.
        int kind;
    };
    std::vector<NamedBy> namedBy;
    // The checks an exception lets every write into the table pass; and while the layer opens the database.
    unsigned excepted = 0;
    unsigned exceptedOpening = 0;
    // Tables without LAENDERUNG are left out of the stamp check altogether.
    bool stamped() const { return laenderung >= 0; }
};

// The tables of a database as its schema makes them; the same schema makes the same shape, read once for all the
// databases of a program that have it (they stay for the whole run, so that what points at them stays valid).
struct Shape
{
    Kind kind = Kind::Other;
    // TableWrites and the keys of Unit::tables hold pointers to these tables, so the map is filled
    // by readShape and left alone after that.
    std::unordered_map<std::string, Table> tables; // by the name in upper case
};

struct Schema
{
    // -1 until the schema was read, or when its version could not be read; readSchema then reads
    // the tables again instead of trusting what it has.
    qint64 version = -1;
    const Shape *shape = nullptr;
    Kind kind() const { return shape ? shape->kind : Kind::Other; }
};

// An exception without a table applies to each table. `table` is expected in upper case, and the
// comparison is exact.
bool matchesTable(const Exception &exception, const std::string &table)
{
    return !exception.table || table == exception.table;
}

// The exception's columns are one text separated by spaces. They are compared word by word, so
// that a list "ID_USER NR" names ID_USER but not ID. No list at all stands for each column.
bool namesColumn(const Exception &exception, const std::string &column)
{
    if (!exception.columns)
        return true;
    const QString wanted = QString::fromStdString(column);
    for (const QString &named : QString::fromLatin1(exception.columns).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (named == wanted)
            return true;
    return false;
}

// The checks that the exceptions let pass for every write into `table` (while the layer opens the database, or at any
// time), or for the rows a reference names in `column` of `table`.
unsigned exceptedChecks(bool opening, const std::string &table, const std::string &column = std::string())
{
    unsigned checks = 0;
    // Without `column`, only exceptions that list no columns count, since one limited to some
    // columns must not free the whole table. With `column`, both kinds count: those that list it
    // and those without a list. Exceptions tied to a class are left to exceptedFor.
    for (const Exception &exception : exceptions())
        if (exception.whileOpening == opening && !exception.writtenFor && matchesTable(exception, table) &&
            (column.empty() ? !exception.columns : namesColumn(exception, column)))
            checks |= exception.checks;
    return checks;
}

// The exceptions for the statements run for a class (or a class's routine).
struct ExceptionFor
{
    const Exception *exception;
    QString forClass;
    QString forRoutine;
};

// Splits each such exception's name once, at the first dot: "clsA.Save" gives class clsA and
// routine Save, "clsA" alone gives an empty routine, which exceptedFor takes as any routine of the
// class. The entries point into exceptions().
const std::vector<ExceptionFor> &exceptionsFor()
{
    static const std::vector<ExceptionFor> list = [] {
        std::vector<ExceptionFor> made;
        for (const Exception &exception : exceptions()) {
            if (!exception.writtenFor)
                continue;
            const QString named = QString::fromLatin1(exception.writtenFor);
            made.push_back({&exception, named.section(QLatin1Char('.'), 0, 0), named.section(QLatin1Char('.'), 1)});
        }
        return made;
    }();
    return list;
}

// The checks that an exception lets every write into `table` of a statement run for `objekt` and `routine` pass.
unsigned exceptedFor(const QString *objekt, const QString *routine, const std::string &table)
{
    // A write the layer gives no class for gets nothing from these exceptions. An exception that
    // names a routine also needs the routine to be known and equal; the checks of several matching
    // exceptions add up.
    unsigned checks = 0;
    if (!objekt)
        return checks;
    for (const ExceptionFor &named : exceptionsFor())
        if (matchesTable(*named.exception, table) && *objekt == named.forClass &&
            (named.forRoutine.isEmpty() || (routine && *routine == named.forRoutine)))
            checks |= named.exception->checks;
    return checks;
}

// Runs `sql` on the connection, calling eachRow for every row; false when it failed.
template <class EachRow>
bool readRows(sqlite3 *db, const QString &sql, const std::vector<QByteArray> &texts, EachRow eachRow)
{
    // `texts` are bound in order to ?1, ?2 and so on. The row handed to eachRow is valid only
    // during that call, so callers copy what they want to keep. An error in the middle leaves the
    // rows before it already delivered.
    sqlite3_stmt *statement = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    // Nothing to finalize here: a failed prepare leaves the statement null.
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &statement, nullptr) != SQLITE_OK)
        return false;
    // SQLite counts parameters from 1, hence i + 1.
    for (size_t i = 0; i < texts.size(); ++i)
        sqlite3_bind_text(statement, int(i + 1), texts[i].constData(), int(texts[i].size()), SQLITE_TRANSIENT);
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW)
        eachRow(statement);
    sqlite3_finalize(statement);
    return step == SQLITE_DONE;
}

// A key as it is written: a whole number without its fraction.
QString keyText(sqlite3_stmt *statement, int column)
{
    // A key held as a floating number is written like an integer where it is one: 12.0 gives "12",
    // while 12.5 goes on to SQLite's own text below.
    if (sqlite3_column_type(statement, column) == SQLITE_FLOAT) {
        const double number = sqlite3_column_double(statement, column);
        if (number == double(qint64(number)))
            return QString::number(qint64(number));
    }
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)));
}

// SQLite hands out a null pointer for NULL, from which a std::string must not be made; NULL
// therefore reads as an empty text.
std::string columnText(sqlite3_stmt *statement, int column)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    return text ? std::string(text) : std::string();
}

qint64 schemaVersion(sqlite3 *db, const std::string &schema)
{
    qint64 version = -1;
    readRows(db, QStringLiteral("PRAGMA %1.schema_version").arg(quoted(schema)), {},
             [&](sqlite3_stmt *row) { version = sqlite3_column_int64(row, 0); });
    return version;
}

// The shape a schema makes: the database's kind and its tables' columns.
void readShape(sqlite3 *db, const std::string &name, Shape &shape)
{
    readRows(db,
             QStringLiteral("SELECT m.name, p.name FROM %1.sqlite_schema AS m JOIN pragma_table_info(m.name, ?1) AS p "
                            "WHERE m.type = 'table' ORDER BY m.name, p.cid")
                 .arg(quoted(name)),
             {QByteArray::fromStdString(name)}, [&](sqlite3_stmt *row) {
                 const std::string table = columnText(row, 0);
                 Table &read = shape.tables[upper(table)];
                 read.name = table;
                 read.columns.push_back(upper(columnText(row, 1)));
             });
    // One telling table decides the kind, and the first match wins: a database with both ADRESSEN
    // and BUCHUNGEN counts as the members'. The order of the questions is therefore part of the
    // rule.
    if (shape.tables.count("ADRESSEN"))
        shape.kind = Kind::Members;
    else if (shape.tables.count("MANDANTEN"))
        shape.kind = Kind::Accounting;
    else if (shape.tables.count("BUCHUNGEN"))
        shape.kind = Kind::Year;
    // A database of no known kind keeps its tables' names and columns but gets no stamps,
    // exceptions or references; aboutToChange passes over its rows.
    if (shape.kind == Kind::Other)
        return;
    const std::string versionColumn = upper(TableDefs::rowVersionColumn().toStdString());
    for (auto &[key, table] : shape.tables) {
        table.excepted = exceptedChecks(false, key);
        // Holds the exceptions of any time as well, so that aboutToChange can take the one value
        // or the other without joining them for each row.
        table.exceptedOpening = table.excepted | exceptedChecks(true, key);
        table.asksStamp.assign(table.columns.size(), 1);
        for (size_t c = 0; c < table.columns.size(); ++c) {
            const std::string &column = table.columns[c];
            if (column == "LAENDERUNG")
                table.laenderung = int(c);
            else if (column == versionColumn)
                table.version = int(c);
            else if (column == "ID")
                table.id = int(c);
            // These columns change as part of stamping a row. Counted as content, they would make
            // a write that touches nothing else look like a change.
            if (column == "LAENDERUNG" || column == "LUSER" || column == versionColumn)
                table.asksStamp[c] = 0;
        }
        // An exception limited to columns does not free the table from the stamp check; it takes
        // just those columns out of the comparison. A row where such a column and another one
        // changed still needs its stamp.
        for (const Exception &exception : exceptions())
            if ((exception.checks & NewStamp) && exception.columns && !exception.whileOpening &&
                matchesTable(exception, key))
                for (size_t c = 0; c < table.columns.size(); ++c)
                    if (namesColumn(exception, table.columns[c]))
                        table.asksStamp[c] = 0;
    }
    const auto indexOf = [](const Table &table, const std::string &column) {
        for (size_t c = 0; c < table.columns.size(); ++c)
            if (table.columns[c] == column)
                return int(c);
        return -1;
    };
    const bool accounting = shape.kind != Kind::Members;
    // The master database and the years' databases share the accounting's layouts. Which of them a
    // reference belongs to shows in the next step: it is dropped unless both its table and the
    // table it names are in this database.
    for (const Declared &reference : declared()) {
        if (reference.accounting != accounting)
            continue;
        const auto table = shape.tables.find(reference.table);
        const auto owner = shape.tables.find(reference.ownerTable);
        if (table == shape.tables.end() || owner == shape.tables.end())
            continue;
        const int column = indexOf(table->second, reference.column);
        const int key = indexOf(owner->second, reference.ownerKey);
        const int kind = reference.kindColumn.empty() ? -1 : indexOf(owner->second, reference.kindColumn);
        // A reference is kept only when its columns were found. A kind column that is declared but
        // absent drops it too, as the check would otherwise accept or blame rows of the wrong
        // kind.
        if (column < 0 || key < 0 || (!reference.kindColumn.empty() && kind < 0))
            continue;
        // The reference is entered at both ends: at the naming table for checkNamedRows, at the
        // named table for noteVanishedKeys. Both point into the list of declared(), which stays in
        // place for the whole run.
        table->second.names.push_back({&reference, column});
        owner->second.namedBy.push_back({&reference, key, kind});
    }
}

// A database's schema, read anew when it changed; a schema read before (the tests make many databases alike) takes
// the shape it made then.
void readSchema(sqlite3 *db, const std::string &name, Schema &schema)
{
    const qint64 version = schemaVersion(db, name);
    if (version == schema.version && version >= 0 && schema.shape)
        return;
    schema.version = version;
    QByteArray text;
    // The text is the key under which shapes are shared: each table's name and its CREATE
    // statement, sorted by name so that the order of creation does not matter. The zero byte after
    // each part keeps neighbours apart; without it "ab" and "c" would read like "a" and "bc".
    readRows(
        db,
        QStringLiteral("SELECT name, sql FROM %1.sqlite_schema WHERE type = 'table' ORDER BY name").arg(quoted(name)),
        {}, [&](sqlite3_stmt *row) {
            for (int column = 0; column < 2; ++column) {
                text += QByteArray::fromStdString(columnText(row, column));
                text += '\0';
            }
        });
    // The shapes are shared by the connections of the whole program, whatever thread they run on.
    // The lock is held while a shape is read as well, so a second connection with the same schema
    // waits and then finds it finished.
    static std::mutex lock;
    static std::map<QByteArray, std::unique_ptr<Shape>> shapes;
    std::lock_guard<std::mutex> held(lock);
    std::unique_ptr<Shape> &shape = shapes[text];
    // Each shape lives behind its own pointer and is never dropped, which is what lets
    // Schema::shape and the Table pointers of a unit outlast a later reading of the schema.
    if (!shape) {
        shape = std::make_unique<Shape>();
        readShape(db, name, *shape);
    }
    schema.shape = shape.get();
}

// ---------------------------------------------------------------------------------------------------------------
// Values

quint64 mix(quint64 hash, quint64 value)
{
    // Depends on the order of the values: the same values mixed in another order generally give
    // another hash. The two sides of a comparison must therefore walk the columns alike.
    hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    return hash;
}

// Takes in the bytes one after the other, so their order counts. With size 0 the data is not
// touched, which matters because SQLite may return a null pointer for an empty blob.
quint64 hashBytes(const void *data, int size)
{
    quint64 hash = 1469598103934665603ULL;
    const auto *bytes = static_cast<const unsigned char *>(data);
    for (int i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 1099511628211ULL;
    return hash;
}

// The leading number of each case keeps the types apart: the integer 5, the floating 5.0 and the
// text "5" hash differently, while NULL has a value of its own. Text and blob share one case, so
// equal bytes count as equal there.
quint64 hashValue(sqlite3_value *value)
{
    if (!value)
        return 0;
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return 1;
    case SQLITE_INTEGER:
        return mix(2, quint64(sqlite3_value_int64(value)));
    case SQLITE_FLOAT: {
        const double number = sqlite3_value_double(value);
        quint64 bits;
        // The bits are hashed, not the number, so 0.0 and -0.0 count as different.
        std::memcpy(&bits, &number, sizeof bits);
        return mix(3, bits);
    }
    default:
        return mix(4, hashBytes(sqlite3_value_blob(value), sqlite3_value_bytes(value)));
    }
}

// The counterpart of hashValue for a row read by a statement. Both must treat each type the same
// way, number for number, because values noted before a change are compared with values read at
// the commit; a difference between the two would make untouched rows look changed.
quint64 hashColumn(sqlite3_stmt *row, int column)
{
    switch (sqlite3_column_type(row, column)) {
    case SQLITE_NULL:
        return 1;
    case SQLITE_INTEGER:
        return mix(2, quint64(sqlite3_column_int64(row, column)));
    case SQLITE_FLOAT: {
        const double number = sqlite3_column_double(row, column);
        quint64 bits;
        std::memcpy(&bits, &number, sizeof bits);
        return mix(3, bits);
    }
    default:
        return mix(4, hashBytes(sqlite3_column_blob(row, column), sqlite3_column_bytes(row, column)));
    }
}

// ---------------------------------------------------------------------------------------------------------------
// A unit of work's writes

struct RowWrite
{
    // Set for a row the unit itself put in, and kept when the unit updates it later: such a row
    // has no state before the unit to compare with.
    bool inserted = false;
    unsigned exempt = 0; // the checks its writes are let pass
    // Index into Unit::statements, so that a finding can quote the statement that inserted the row
    // or first updated it.
    int statement = -1;
    // What the row held before the unit first changed it (an update of a row the unit did not insert).
    bool beforeKnown = false;
    // 0 also stands for a count that was NULL, so the first counted update, to 1, passes.
    qint64 beforeVersion = 0;
    bool beforeStamped = false;
    double beforeStamp = 0;
    quint64 beforeHash = 0;
    std::vector<quint64> beforeNames; // per Table::names
};

// A row that others may name, deleted (or given another key) by the unit.
struct Vanished
{
    const Declared *declared;
    qint64 rowid;
    QByteArray key; // as JSON
    int statement;
};

struct TableWrites
{
    std::string schema;
    const Table *table = nullptr;
    // One entry per row, however often the unit wrote it; the checks judge what the row holds in
    // the end, not each step.
    std::unordered_map<qint64, RowWrite> rows;
};

struct Unit
{
    // Set by begun and cleared by ended; in between, writes are noted.
    bool open = false;
    double begunAt = 0;
    std::vector<QString> statements;
    // The run of the statement the last entry in `statements` came from. The watch is called once
    // per row, and this spares building the text again for each row of one run.
    unsigned long long lastRun = 0;
    // The schema is part of the key because two databases made alike, such as two years' databases
    // joined to one connection, share the same Shape and so the same Table. By the table alone,
    // their rowids would fall together.
    std::map<std::pair<const Schema *, const Table *>, TableWrites> tables;
    std::vector<std::pair<std::string, Vanished>> vanished; // by schema
};

struct Connection
{
    QString file;
    std::map<std::string, Schema> schemas; // "main" and the files joined to it
    Unit unit;
};

// ---------------------------------------------------------------------------------------------------------------
// Reporting

std::mutex &reportLock()
{
    static std::mutex lock;
    return lock;
}

// To be touched only with reportLock held. It starts out empty, and report then drops what it is
// given.
Report &installedReport()
{
    static Report report;
    return report;
}

void report(const QString &finding)
{
    // The report is copied under the lock and called after it is released. Called with the lock
    // held, a report that comes back to this lock, for instance by setting up a CapturedFindings,
    // would block itself for ever.
    Report current;
    {
        std::lock_guard<std::mutex> lock(reportLock());
        current = installedReport();
    }
    if (current)
        current(finding);
}

// A count and not a flag, so that TestWrites objects may be nested or overlap: the exemption ends
// when the last one goes. It holds for the writes of the whole program, not for one connection or
// thread.
std::atomic<int> g_testWrites{0};

QString operationName(int operation)
{
    switch (operation) {
    case SQLITE_INSERT:
        return QStringLiteral("INSERT");
    case SQLITE_UPDATE:
        return QStringLiteral("UPDATE");
    default:
        return QStringLiteral("DELETE");
    }
}

QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::Members:
        return QStringLiteral("member database");
    case Kind::Accounting:
        return QStringLiteral("accounting's master database");
    case Kind::Year:
        return QStringLiteral("fiscal year's database");
    case Kind::Other:
        break;
    }
    return QStringLiteral("database");
}

// One object serves the connections of the whole program. For each, begun starts a fresh unit,
// aboutToChange notes rows while their old values can still be read, committing judges them, and
// ended drops the notes. m_lock guards the lookup of a connection, not its content; an entry found
// stays at its address while others are added, until closing removes it.
class Watch final : public WriteWatch
{
public:
    void opened(clsDbLayer &layer, sqlite3 *db) override
    {
        Connection &connection = connectionOf(layer, true);
        connection.file = layer.DBName();
        readSchemas(db, connection);
    }

    void begun(clsDbLayer &layer, sqlite3 *db) override
    {
        Connection &connection = connectionOf(layer, true);
        // Covers a connection whose first call is this one, without opened before it.
        if (connection.file.isEmpty())
            connection.file = layer.DBName();
        // Tables may have been made or files joined since the last unit, so the schemas are
        // brought up to date before rows are noted against them. Starting with an empty Unit then
        // makes sure no row of an earlier unit is judged again.
        readSchemas(db, connection);
        connection.unit = Unit();
        connection.unit.open = true;
        connection.unit.begunAt = conv::toJetDate(platform::now());
    }

    void aboutToChange(clsDbLayer &layer, const Row &row) override
    {
        Connection *connection = findConnection(layer);
        if (!connection)
            return;
        // A database the last reading did not list, temp among them, has no entry here, and its
        // writes pass unjudged.
        const auto schema = connection->schemas.find(row.database);
        if (schema == connection->schemas.end() || schema->second.kind() == Kind::Other)
            return;
        // SQLite's own tables (its statistics) are no rows of the program.
        if (std::strncmp(row.table, "sqlite_", 7) == 0)
            return;
        const std::string tableName = upper(row.table);
        const auto found = schema->second.shape->tables.find(tableName);
        // A table made since the schema was read (by the test itself) is judged by the exceptions alone.
        const Table *table = found == schema->second.shape->tables.end() ? nullptr : &found->second;
        // A known table has its exceptions worked out by readShape. For an unknown one they are
        // gathered here, at each row, which is slower but limited to tables made since the schema
        // was read.
        const unsigned excepted =
            !table        ? exceptedChecks(false, tableName) | (row.opening ? exceptedChecks(true, tableName) : 0u)
            : row.opening ? table->exceptedOpening
                          : table->excepted;
        if (excepted == EveryCheck)
            return;
        // While a TestWrites object lives, each check is let pass, but the row goes on to be
        // noted. The exemption is stored with the row and so still holds at the commit, when the
        // TestWrites object may be gone. exceptedFor is asked only when no test writes are under
        // way, as it could add nothing then.
        const unsigned exempt = excepted | (g_testWrites.load() > 0 ? unsigned(EveryCheck)
                                                                    : exceptedFor(row.objekt, row.routine, tableName));
        // Outside a transaction no commit will come to judge the row, so the fault is reported at
        // once, and nothing is noted in either case.
        if (row.transactionLevel == 0) {
            if (!(exempt & InsideAUnit))
                reportOutsideAUnit(*connection, schema->second, row);
            return;
        }
        Unit &unit = connection->unit;
        if (!unit.open || !table)
            return;
        // A new run adds an entry only when its text differs from the last one. A prepared INSERT
        // run 500 times in a row leaves one entry, not 500. The empty list is asked about too,
        // because the first run's number could equal the initial 0.
        if (row.statementRun != unit.lastRun || unit.statements.empty()) {
            unit.lastRun = row.statementRun;
            const char *sql = row.statement ? sqlite3_sql(row.statement) : nullptr;
            const QString text = (sql ? QString::fromUtf8(sql) : QStringLiteral("(not known)")) + writtenFor(row);
            if (unit.statements.empty() || unit.statements.back() != text)
                unit.statements.push_back(text);
        }
        const int statement = int(unit.statements.size()) - 1;
        // Made on the first write into the table; `table` is still null then, which is how the
        // next step knows to fill it.
        TableWrites &writes = unit.tables[{&schema->second, table}];
        if (!writes.table) {
            writes.schema = row.database;
            writes.table = table;
        }
        // The noted positions hold only if the row has as many columns as were read. If not, as
        // after an added column, the write is still noted but its old values are not read, and the
        // checks that need them pass the row over.
        const bool matches = sqlite3_preupdate_count(row.db) == int(table->columns.size());
        switch (row.operation) {
        case SQLITE_INSERT: {
            RowWrite &written = writes.rows[row.newRowid];
            // Begins from nothing even if the unit noted this rowid before: an insert makes a new
            // row, and what an earlier one under the same rowid held says nothing about it.
            written = RowWrite();
            written.inserted = true;
            written.exempt = exempt;
            written.statement = statement;
            break;
        }
        case SQLITE_UPDATE: {
            // Asked at each update, not just the first: a key may be changed by any of them, and
            // each key given up could leave rows behind that name it.
            if (matches)
                noteVanishedKeys(unit, row, *table, statement, exempt, true);
            // try_emplace leaves an existing entry as it is, so the state noted is the one before
            // the unit's first change. A field going from 5 to 6 and back to 5 in one unit thus
            // ends as no change. A row the unit inserted stays an inserted one.
            auto [entry, first] = writes.rows.try_emplace(row.newRowid);
            RowWrite &written = entry->second;
            // Exemptions add up over the writes of a row. One exempt write frees the row's final
            // state from that check, since the state can no longer be put down to the other writes
            // alone.
            written.exempt |= exempt;
            if (!first)
                break;
            written.statement = statement;
            if (matches)
                noteBefore(row.db, *table, written);
            break;
        }
        case SQLITE_DELETE:
            if (matches)
                noteVanishedKeys(unit, row, *table, statement, exempt, false);
            // A row that is gone has no stamp or reference to check. Its entry must go, or a row
            // later stored under the same rowid would be compared with it.
            writes.rows.erase(row.rowid);
            break;
        }
    }

    // Runs on the unit's own connection before its end, so its statements read the rows as the
    // unit leaves them. Checking here and not at each write allows orders that are right only in
    // the end, such as a row stored before the one it names.
    void committing(clsDbLayer &layer, sqlite3 *db) override
    {
        Connection *connection = findConnection(layer);
        if (!connection || !connection->unit.open)
            return;
        const Unit &unit = connection->unit;
        const double now = conv::toJetDate(platform::now());
        for (const auto &[key, writes] : unit.tables) {
            const Schema &schema = connection->schemas[writes.schema];
            checkStamps(db, *connection, schema, writes, unit, now);
            checkNamedRows(db, *connection, schema, writes, unit);
        }
        checkVanished(db, *connection);
    }

    void ended(clsDbLayer &layer) override
    {
        if (Connection *connection = findConnection(layer))
            connection->unit = Unit();
    }

    // The entry has to go with the layer: the map is keyed by address, and a layer made later
    // could get the same one.
    void closing(clsDbLayer &layer) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_connections.erase(&layer);
    }

private:
    Connection &connectionOf(clsDbLayer &layer, bool make)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_connections[&layer];
    }

    // Null for a layer the watch has not met or that is closed already; the callers then do
    // nothing.
    Connection *findConnection(clsDbLayer &layer)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const auto found = m_connections.find(&layer);
        return found == m_connections.end() ? nullptr : &found->second;
    }

    static void readSchemas(sqlite3 *db, Connection &connection)
    {
        std::vector<std::string> names;
        // SQLite numbers the connection's databases from 0 and returns null past the last one,
        // which ends the loop.
        for (int n = 0; const char *name = sqlite3_db_name(db, n); ++n)
            names.emplace_back(name);
        // Entries of files no longer joined go first. Otherwise another file joined later under
        // the same name would begin with the old one's version, and an equal number would keep the
        // wrong shape.
        for (auto held = connection.schemas.begin(); held != connection.schemas.end();)
            held = std::find(names.begin(), names.end(), held->first) == names.end() ? connection.schemas.erase(held)
                                                                                     : std::next(held);
        for (const std::string &name : names)
            if (name != "temp")
                readSchema(db, name, connection.schemas[name]);
    }

    static QString where(const Connection &connection, const Schema &schema, const std::string &name)
    {
        return QStringLiteral("%1 %2").arg(kindName(schema.kind()),
                                           name == "main" ? connection.file : QString::fromStdString(name));
    }

    // " (for class.routine)", as the layer's call named them.
    static QString writtenFor(const Row &row)
    {
        if (!row.objekt || !row.routine)
            return QString();
        return QStringLiteral(" (for %1.%2)").arg(*row.objekt, *row.routine);
    }

    // Shows the statement with its bound values filled in, while the findings at the commit show
    // the text with its placeholders: here the statement is still running and can be asked for
    // them.
    static void reportOutsideAUnit(const Connection &connection, const Schema &schema, const Row &row)
    {
        QString statement = QStringLiteral("(not known)");
        if (row.statement) {
            // The expanded text is null when SQLite cannot make it, and belongs to the caller, who
            // returns it with sqlite3_free.
            if (char *expanded = sqlite3_expanded_sql(row.statement)) {
                statement = QString::fromUtf8(expanded);
                sqlite3_free(expanded);
            }
        }
        statement += writtenFor(row);
        report(QStringLiteral("write check: %1 of a row of %2 (rowid %3) outside a unit of work, in the %4; "
                              "statement: %5")
                   .arg(operationName(row.operation), QString::fromUtf8(row.table))
                   .arg(row.operation == SQLITE_INSERT ? row.newRowid : row.rowid)
                   .arg(where(connection, schema, row.database), statement));
    }

    // Works only while SQLite is announcing the update, the one time the old values can be had. It
    // notes what the commit needs later: a hash of the content, the count of updates, the stamp,
    // and a hash of each naming column.
    static void noteBefore(sqlite3 *db, const Table &table, RowWrite &written)
    {
        written.beforeKnown = true;
        quint64 hash = 0;
        for (size_t c = 0; c < table.columns.size(); ++c) {
            // The same columns in the same order as in checkStamps; the two loops must change
            // together, or unchanged rows would be taken for changed ones.
            if (!table.asksStamp[c])
                continue;
            sqlite3_value *value = nullptr;
            sqlite3_preupdate_old(db, int(c), &value);
            hash = mix(hash, hashValue(value));
        }
        written.beforeHash = hash;
        sqlite3_value *value = nullptr;
        if (table.version >= 0 && sqlite3_preupdate_old(db, table.version, &value) == SQLITE_OK && value)
            written.beforeVersion = sqlite3_value_int64(value);
        if (table.laenderung >= 0 && sqlite3_preupdate_old(db, table.laenderung, &value) == SQLITE_OK && value &&
            sqlite3_value_type(value) != SQLITE_NULL) {
            written.beforeStamped = true;
            written.beforeStamp = sqlite3_value_double(value);
        }
        // Adds exactly one entry per reference, even when the value could not be read, so that
        // beforeNames and Table::names share their index in checkNamedRows.
        for (const Table::Names &names : table.names) {
            value = nullptr;
            sqlite3_preupdate_old(db, names.column, &value);
            written.beforeNames.push_back(hashValue(value));
        }
    }

    // The keys of a row that others name, as the row is deleted or its key or kind changed.
    static void noteVanishedKeys(Unit &unit, const Row &row, const Table &table, int statement, unsigned exempt,
                                 bool update)
    {
        if (exempt & NamedRowsKept)
            return;
        for (const Table::NamedBy &named : table.namedBy) {
            sqlite3_value *key = nullptr;
            if (sqlite3_preupdate_old(row.db, named.key, &key) != SQLITE_OK || !key)
                continue;
            sqlite3_value *kind = nullptr;
            // A reference to one kind of row is not concerned when a row of another kind goes,
            // although both may carry the same key in the same table.
            if (named.kind >= 0) {
                if (sqlite3_preupdate_old(row.db, named.kind, &kind) != SQLITE_OK || !kind)
                    continue;
                const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(kind));
                if (!text || QString::fromUtf8(text).compare(named.declared->kindValue, Qt::CaseInsensitive) != 0)
                    continue;
            }
            // An update gives up the key only if the key or the kind really changes. A statement
            // that writes the old key back, as one saving all fields does, notes nothing.
            if (update) {
                sqlite3_value *newKey = nullptr;
                sqlite3_value *newKind = nullptr;
                if (sqlite3_preupdate_new(row.db, named.key, &newKey) != SQLITE_OK ||
                    (named.kind >= 0 && sqlite3_preupdate_new(row.db, named.kind, &newKind) != SQLITE_OK))
                    continue;
                if (hashValue(newKey) == hashValue(key) && (named.kind < 0 || hashValue(newKind) == hashValue(kind)))
                    continue;
            }
            if (sqlite3_value_numeric_type(key) == SQLITE_NULL)
                continue;
            const double number = sqlite3_value_double(key);
            // Numbers below 1 count as naming no row, in step with the condition >= 1 in
            // checkNamedRows; a 0 in a naming column is an empty reference, not a lost one.
            if (number < 1)
                continue;
            // 17 significant digits bring a double back unchanged, so the key still compares equal
            // after its way through the JSON text; a whole key such as 42 is written simply as 42.
            unit.vanished.push_back(
                {row.database, {named.declared, row.rowid, QByteArray::number(number, 'g', 17), statement}});
        }
    }

    // The rowids travel as one JSON array in a single bound text, which json_each unfolds in the
    // statement, so their number is not held to SQLite's limit on parameters. With no row wanted
    // the result is "[]", two characters, which is what the callers' size() <= 2 asks for.
    static QByteArray rowids(const TableWrites &writes, bool (*wanted)(const RowWrite &))
    {
        QByteArray list = "[";
        for (const auto &[rowid, written] : writes.rows) {
            if (!wanted(written))
                continue;
            if (list.size() > 1)
                list += ',';
            list += QByteArray::number(rowid);
        }
        return list + ']';
    }

    // Prefers the row's ID, which a reader can look up, and falls back to the rowid where the
    // table has no ID or it is NULL.
    static QString rowName(const Table &table, sqlite3_stmt *row, int rowidColumn, int idColumn)
    {
        if (idColumn >= 0 && sqlite3_column_type(row, idColumn) != SQLITE_NULL)
            return QStringLiteral("ID %1").arg(sqlite3_column_int64(row, idColumn));
        return QStringLiteral("rowid %1").arg(sqlite3_column_int64(row, rowidColumn));
    }

    // Reads the written rows back in one statement per table and compares each with its notes. An
    // inserted row needs a stamp of the unit's time; an updated one needs a higher count and a new
    // stamp, but only if its content changed.
    static void checkStamps(sqlite3 *db, const Connection &connection, const Schema &schema, const TableWrites &writes,
                            const Unit &unit, double now)
    {
        const Table &table = *writes.table;
        if (!table.stamped() || (table.excepted & NewStamp))
            return;
        const QByteArray list = rowids(writes, [](const RowWrite &w) { return !(w.exempt & NewStamp); });
        if (list.size() <= 2)
            return;
        const int columns = int(table.columns.size());
        // The rowid is asked for as an extra last column, at index `columns`, because * need not
        // contain it. The count is checked first in each row: a table altered within the unit
        // would shift the positions.
        readRows(db,
                 QStringLiteral("SELECT *, rowid FROM %1.%2 WHERE rowid IN (SELECT value FROM json_each(?1))")
                     .arg(quoted(writes.schema), quoted(table.name)),
                 {list}, [&](sqlite3_stmt *row) {
                     if (sqlite3_column_count(row) != columns + 1)
                         return;
                     const qint64 rowid = sqlite3_column_int64(row, columns);
                     const auto found = writes.rows.find(rowid);
                     if (found == writes.rows.end())
                         return;
                     const RowWrite &written = found->second;
                     const bool stamped = sqlite3_column_type(row, table.laenderung) != SQLITE_NULL;
                     const double stamp = sqlite3_column_double(row, table.laenderung);
                     const bool ofTheUnit = stamped && stamp >= unit.begunAt - stampBefore && stamp <= now + stampAfter;
                     QString fault;
                     if (written.inserted) {
                         if (!stamped)
                             fault = QStringLiteral("inserted without a stamp (LAENDERUNG is empty)");
                         else if (!ofTheUnit)
                             fault = QStringLiteral("inserted with a time of change that is not the unit's (%1)")
                                         .arg(conv::fromJetDate(stamp).toString(Qt::ISODate));
                     } else if (written.beforeKnown) {
                         // The hash is made as in noteBefore. If it is equal, the row ends as it
                         // began or only exempt columns changed, and no stamp is asked for.
                         quint64 hash = 0;
                         for (int c = 0; c < columns; ++c)
                             if (table.asksStamp[size_t(c)])
                                 hash = mix(hash, hashColumn(row, c));
                         if (hash == written.beforeHash)
                             return;
                         // The count must have grown: 7 to 8 passes, 7 to 7 is reported. The
                         // questions form a chain, so a row gets one finding, the first that
                         // applies. The last one is milder than for inserts: a time outside the
                         // unit's is reported only if it is the very stamp the row had before.
                         if (table.version >= 0 && sqlite3_column_int64(row, table.version) <= written.beforeVersion)
                             fault = QStringLiteral("updated keeping its count of updates (ZR_VERSION %1)")
                                         .arg(written.beforeVersion);
                         else if (!stamped)
                             fault = QStringLiteral("updated without a stamp (LAENDERUNG is empty)");
                         else if (!ofTheUnit && written.beforeStamped && stamp == written.beforeStamp)
                             fault = QStringLiteral("updated keeping its old time of change (%1)")
                                         .arg(conv::fromJetDate(stamp).toString(Qt::ISODate));
                     }
                     if (fault.isEmpty())
                         return;
                     // The values go into one call of arg, which fills them in a single pass.
                     // Chained calls would also replace a %1 that happens to stand in the quoted
                     // statement.
                     report(QStringLiteral("write check: a row of %1 (%2) %3, in the %4; statement: %5")
                                .arg(QString::fromStdString(table.name), rowName(table, row, columns, table.id), fault,
                                     where(connection, schema, writes.schema),
                                     unit.statements.at(size_t(written.statement))));
                 });
    }

    static QString ownerText(const Declared &declared)
    {
        QString text = QString::fromStdString(declared.ownerTable + "." + declared.ownerKey);
        if (!declared.kindColumn.empty())
            text += QStringLiteral(" (%1 = '%2')").arg(QString::fromStdString(declared.kindColumn), declared.kindValue);
        return text;
    }

    // Leaves ?2 in the text when the reference has a kind; the caller must then bind the kind's
    // value second. It counts on the naming table having the alias t.
    static QString notStoredCondition(const std::string &schema, const Declared &declared)
    {
        QString condition =
            QStringLiteral("NOT EXISTS (SELECT 1 FROM %1.%2 AS o WHERE o.%3 = t.%4")
                .arg(quoted(schema), quoted(declared.ownerTable), quoted(declared.ownerKey), quoted(declared.column));
        if (!declared.kindColumn.empty())
            condition += QStringLiteral(" AND o.%1 = ?2").arg(quoted(declared.kindColumn));
        return condition + QLatin1Char(')');
    }

    static void checkNamedRows(sqlite3 *db, const Connection &connection, const Schema &schema,
                               const TableWrites &writes, const Unit &unit)
    {
        const Table &table = *writes.table;
        if (table.names.empty())
            return;
        const QByteArray list = rowids(writes, [](const RowWrite &w) { return !(w.exempt & NamedRowsStored); });
        if (list.size() <= 2)
            return;
        // One statement per reference, run over the same list of rows. The index n is also the
        // place of the old value in RowWrite::beforeNames.
        for (size_t n = 0; n < table.names.size(); ++n) {
            const Declared &declared = *table.names[n].declared;
            if (exceptedChecks(false, declared.table, declared.column) & NamedRowsStored)
                continue;
            std::vector<QByteArray> texts{list};
            if (!declared.kindColumn.empty())
                texts.push_back(declared.kindValue.toUtf8());
            // NULL and numbers below 1 name nothing and drop out by >= 1. The third column is the
            // ID, or NULL where the table has none; either way it stays at index 2, where rowName
            // looks for it.
            readRows(
                db,
                QStringLiteral("SELECT t.rowid, t.%3, t.%4 FROM %1.%2 AS t WHERE t.rowid IN (SELECT value FROM "
                               "json_each(?1)) AND t.%3 >= 1 AND %5")
                    .arg(quoted(writes.schema), quoted(table.name), quoted(declared.column),
                         table.id >= 0 ? QStringLiteral("\"ID\"") : QStringLiteral("NULL"),
                         notStoredCondition(writes.schema, declared)),
                texts, [&](sqlite3_stmt *row) {
                    const auto found = writes.rows.find(sqlite3_column_int64(row, 0));
                    if (found == writes.rows.end())
                        return;
                    const RowWrite &written = found->second;
                    // A row that named a row gone before the unit, and still names it, was not named anew.
                    if (!written.inserted && (!written.beforeKnown || written.beforeNames.at(n) == hashColumn(row, 1)))
                        return;
                    report(QStringLiteral("write check: a row of %1 (%2) %3 %4 = %5 of a row of %6 that is not "
                                          "stored (declared as its %7), in the %8; statement: %9")
                               .arg(QString::fromStdString(table.name), rowName(table, row, 0, 2),
                                    written.inserted ? QStringLiteral("inserted naming")
                                                     : QStringLiteral("updated to name"),
                                    QString::fromStdString(declared.column), keyText(row, 1), ownerText(declared),
                                    QString::fromLatin1(declared.declaredAs), where(connection, schema, writes.schema),
                                    unit.statements.at(size_t(written.statement))));
                });
        }
    }

    // Looks at the database as the unit leaves it, so a row may go before or after the rows that
    // name it, and a key that was deleted and stored again is no fault. What remains are rows that
    // still name a key nobody holds.
    static void checkVanished(sqlite3 *db, const Connection &connection)
    {
        const Unit &unit = connection.unit;
        // By database and reference: the keys that went.
        std::map<std::pair<std::string, const Declared *>, std::vector<const Vanished *>> byReference;
        // Grouped by database and reference, many deleted rows cost one statement: 200 deleted
        // rows named by two references are checked with two statements, not 400.
        for (const auto &[schema, vanished] : unit.vanished)
            byReference[{schema, vanished.declared}].push_back(&vanished);
        for (const auto &entry : byReference) {
            const std::string &schemaName = entry.first.first;
            const Declared &declared = *entry.first.second;
            const std::vector<const Vanished *> &vanished = entry.second;
            // noteVanishedKeys has already left out writes exempt by the table they deleted from;
            // this asks about the exceptions for the column that names the row.
            if (exceptedChecks(false, declared.table, declared.column) & NamedRowsKept)
                continue;
            const auto schema = connection.schemas.find(schemaName);
            if (schema == connection.schemas.end())
                continue;
            const auto table = schema->second.shape->tables.find(declared.table);
            if (table == schema->second.shape->tables.end())
                continue;
            QByteArray list = "[";
            for (const Vanished *gone : vanished)
                list += (list.size() > 1 ? "," : "") + gone->key;
            list += ']';
            std::vector<QByteArray> texts{list};
            if (!declared.kindColumn.empty())
                texts.push_back(declared.kindValue.toUtf8());
            readRows(db,
                     QStringLiteral("SELECT t.rowid, t.%3, t.%4 FROM %1.%2 AS t WHERE t.%3 IN (SELECT value FROM "
                                    "json_each(?1)) AND %5")
                         .arg(quoted(schemaName), quoted(table->second.name), quoted(declared.column),
                              table->second.id >= 0 ? QStringLiteral("\"ID\"") : QStringLiteral("NULL"),
                              notStoredCondition(schemaName, declared)),
                     texts, [&](sqlite3_stmt *row) {
                         // The statement tells which key is still named but not which write gave
                         // it up, so the key is looked up again among the noted ones. They are
                         // compared as numbers, because one side is JSON text and the other may be
                         // stored as an integer.
                         const double named = sqlite3_column_double(row, 1);
                         const Vanished *gone = vanished.front();
                         for (const Vanished *candidate : vanished)
                             if (candidate->key.toDouble() == named)
                                 gone = candidate;
                         report(QStringLiteral("write check: the row of %1 that %2 = %3 names is deleted while a row "
                                               "of %4 (%5) names it (declared as its %6), in the %7; statement: %8")
                                    .arg(ownerText(declared), QString::fromStdString(declared.column))
                                    .arg(named)
                                    .arg(QString::fromStdString(table->second.name), rowName(table->second, row, 0, 2),
                                         QString::fromLatin1(declared.declaredAs),
                                         where(connection, schema->second, schemaName),
                                         unit.statements.at(size_t(gone->statement))));
                     });
        }
    }

    std::mutex m_lock;
    std::unordered_map<const clsDbLayer *, Connection> m_connections;
};

// Lives until the program ends, so the pointer given to the database layer stays valid as long as
// connections are used.
Watch &theWatch()
{
    static Watch watch;
    return watch;
}

} // namespace

// The report is installed before the watch, so that the first finding already has somewhere to go.
// Another call replaces the report and sets the same watch again.
void watchWrites(Report report)
{
    {
        std::lock_guard<std::mutex> lock(reportLock());
        installedReport() = std::move(report);
    }
    clsDbLayer::setWriteWatch(&theWatch());
}

// Reads the findings, one per line, and empties the file, so that the next call returns only what
// was added since. Blank lines are dropped: "a\n\nb\n" gives two findings. A file that cannot be
// opened gives an empty list, the same as no findings.
QStringList takeFindings(const QString &file)
{
    QFile findings(file);
    if (!findings.open(QIODevice::ReadWrite))
        return {};
    const QString text = QString::fromUtf8(findings.readAll());
    findings.resize(0);
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The text given is for the reader of the test and is not kept. The exemption lasts as long as the
// object, so it has to be a named variable; a temporary would end it at once.
TestWrites::TestWrites(const char *)
{
    ++g_testWrites;
}

TestWrites::~TestWrites()
{
    --g_testWrites;
}

// While the object lives, findings go to it instead of the report installed before, which hears
// nothing of them. The installed function holds `this`, so the object must stay where it is until
// it is destroyed.
CapturedFindings::CapturedFindings()
{
    std::lock_guard<std::mutex> lock(reportLock());
    m_previous = std::exchange(installedReport(), [this](const QString &finding) { m_findings << finding; });
}

// Puts back the report it found. Nested objects must therefore go in the reverse order of their
// making, as local variables do; otherwise a report pointing to a destroyed object would be
// installed again.
CapturedFindings::~CapturedFindings()
{
    std::lock_guard<std::mutex> lock(reportLock());
    installedReport() = std::move(m_previous);
}

} // namespace writecheck
