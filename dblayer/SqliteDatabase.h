#pragma once
// The SQLite connection behind one layer object: opening with the layer's settings and functions, a cache of
// prepared statements, binding values and reading rows typed by their declared column types.

#include "BoundTexts.h"
#include "dblayer/DBRow.h"
#include "dblayer/DBStatement.h"
#include "jet/JetTranslator.h"

#include <functional>
#include <list>
#include <memory>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
class DBRecordset;

class SqliteDatabase
{
public:
    struct Outcome
    {
        bool ok = true;
        int code = 0;         // SQLite's extended result code (its primary one when a file could not be opened)
        int extendedCode = 0; // the extended one then
        QString message;
        qint64 changes = 0;
    };

    // Opens the file; on failure returns nullptr and fills `failure`. Opened for writing, a symbolic link at its name
    // is refused (a link in the folders above it is followed): anyone who may write the club's folder could put one
    // there and have the program write into whatever file it points to.
    static std::unique_ptr<SqliteDatabase> open(const QString &path, bool readOnly, Outcome &failure);
    // Makes a new database file at `path`, where nothing may lie yet: SQLite creates it exclusively and without
    // following a link (O_CREAT | O_EXCL | O_NOFOLLOW), so a file or a link put at the name, also while the file is
    // being made, refuses it with a message naming it, and nothing it points to is written or made.
    static std::unique_ptr<SqliteDatabase> create(const QString &path, Outcome &failure);
    // Opens a file that comes from outside (a backup) only to check and read it: read-only, with the German order
    // its text columns are declared with but without the Jet functions, so that nothing its schema names runs code
    // of this program.
    static std::unique_ptr<SqliteDatabase> openForeign(const QString &path, Outcome &failure);
    // Joins the database file at `path` to this connection under `schema` (ATTACH), only where a file lies: never
    // made, as a connection that may make its own file would make a missing one, and never through a link at the
    // name, as this connection opens none.
    Outcome attach(const QString &path, const QString &schema);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase &) = delete;
    SqliteDatabase &operator=(const SqliteDatabase &) = delete;

    sqlite3 *handle() const { return m_db; }
    bool isReadOnly() const { return m_readOnly; }
    // How long a statement waits for other users' locks; the default suits the users' work.
    void setBusyTimeout(int milliseconds);
    static int defaultBusyTimeout();
    // Whether another connection holds the file now, so that this one could not write it without waiting: an
    // exclusive lock asked for without waiting and given back at once; the wait set for statements stays as it was.
    // Outside a transaction only; false when it cannot be told.
    bool heldByOthers();
    // Whether a writer had ended in the middle of a transaction before this connection opened the file (a crash, a
    // lost network drive, a power cut): its journal was left behind with nobody writing. SQLite rolls it back on the
    // first read; the file then deserves the full check.
    bool uncleanEnd() const { return m_uncleanEnd; }
    // What every open checks: the file's header (SQLite's own reading of it, and that the file is as long as the
    // header says) and that the schema can be read. Cheap: it reads the first pages, not the whole file.
    Outcome checkStructure();
    // The full check: every page, every row against its indexes. Its first finding is the message.
    Outcome checkIntegrity();
    // The query planner's statistics (sqlite_stat1), from which it tells an index that finds a handful of rows from
    // one that finds thousands. `refreshStatistics` brings them up to date for the tables this connection read
    // through an index where they are missing or the table has grown far beyond them (SQLite's PRAGMA optimize);
    // `gatherStatistics` for every table. Each samples a few hundred entries per index, so that it takes
    // milliseconds on a club of any size, and waits no longer than `waitMs` for other users' locks: a busy file
    // keeps its statistics until a later time. Outside transactions only.
    Outcome refreshStatistics(int waitMs);
    Outcome gatherStatistics(int waitMs);

    Outcome execute(const QString &sql, const QVariantList &values);
    // The same, with the text's key (qHash) made once by the caller.
    Outcome execute(const QString &sql, size_t key, const QVariantList &values);
    // The same with the values read where their owner holds them.
    Outcome execute(const QString &sql, size_t key, const DBBoundValues &values);
    // Columns read typed by their declared types; a translated statement (`jet`, whose sql is `sql`) also names
    // the computed columns that read as dates.
    Outcome query(const QString &sql, const QVariantList &values, DBRecordset &into,
                  const jet::Translation *jet = nullptr);
    // The same, one row at a time: `into` holds just the current row while eachRow runs; false stops the read.
    Outcome queryEach(const QString &sql, const QVariantList &values, DBRecordset &into,
                      const std::function<bool()> &eachRow, const jet::Translation *jet = nullptr);
    // The same without a record set: `row` reads the current row in place while eachRow runs.
    Outcome readRows(const QString &sql, const QVariantList &values, DBRow &row, const std::function<bool()> &eachRow,
                     const jet::Translation *jet = nullptr);
    // Statements are kept prepared; a structure change makes SQLite prepare them again by itself.
    void clearStatementCache();

    static QVariant valueForBinding(const QVariant &value);

    // The statement being stepped now (the innermost one), and how many runs of statements were begun: the tests'
    // watch over the rows written names the statement that wrote a row by them (WriteWatch.h).
    sqlite3_stmt *stepping() const { return m_stepping; }
    unsigned long long runsBegun() const { return m_runsBegun; }

private:
    // A parameter's value as SQLite holds it: only values that keep no memory of the layer's (NULL, numbers, the
    // empty text) are known; every other one is bound on every run.
    struct HeldParameter
    {
        enum class Kind : quint8 { Unknown, Null, Integer, Real, EmptyText };
        Kind kind = Kind::Unknown;
        qint64 bits = 0; // the integer, or the real's bits
    };
    class ParameterBinder;
    struct Cached
    {
        QString sql;
        size_t key = 0; // qHash(sql), the same for a text run through DBStatement and for one run as it comes
        sqlite3_stmt *stmt = nullptr;
        // The result columns that read as dates, found once from the declared types and again only when SQLite
        // prepared the statement anew after a change of structure.
        bool datesKnown = false;
        int datesPrepareCount = 0;
        std::vector<int> dateColumns;
        // The result's columns as every read hands them out: their names, the names' index without regard to case
        // and how each column reads by its declared type. Made at the first read and again only when SQLite prepared
        // the statement anew; a read of one row of a hundred columns spent most of its time on them.
        bool columnsKnown = false;
        int columnsPrepareCount = 0;
        QStringList names;
        QHash<QString, int> index;
        std::vector<DBRow::Kind> kinds;
        std::vector<qsizetype> textLimits;
        // The identities of those columns as a read hands them out, without and with the dates that the Jet
        // statement computes: new ones whenever the columns or the dates are worked out anew (DBRow::shape).
        quint64 shape = 0;
        quint64 datedShape = 0;
        // What each parameter holds since the statement's last run, one entry per parameter (their count asked
        // once): SQLite keeps the bindings from run to run, and a value equal to the one held is not bound again.
        // The rows of one save bind mostly the same initial values, row after row.
        std::vector<HeldParameter> held;
    };

    explicit SqliteDatabase(sqlite3 *db);
    // A step of the statement, after which a wait for another's lock that it had is over.
    int step(sqlite3_stmt *stmt);
    // The settings and functions of every connection the layer works through, on a connection just opened.
    static std::unique_ptr<SqliteDatabase> prepared(sqlite3 *db, bool readOnly, bool checkJournal, Outcome &failure);
    Cached *prepare(const QString &sql, size_t key, Outcome &outcome);
    void findDateColumns(Cached &cached, const jet::Translation &jet, int columns);
    void describeColumns(Cached &cached);
    bool bind(Cached &cached, const DBBoundValues &values, Outcome &outcome);
    Outcome failure(int code) const;

    Outcome checkHeader();
    // Runs the statement that makes statistics with the sample's size set.
    Outcome statistics(const QString &statement, int waitMs);

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stepping = nullptr;
    unsigned long long m_runsBegun = 0;
    bool m_readOnly = false; // fixed when the file is opened; every new key asks it
    bool m_uncleanEnd = false;
    BoundTexts m_boundTexts;
    std::list<Cached> m_cache; // most recently used first
    struct CacheKey
    {
        QString sql;
        size_t hash;
        bool operator==(const CacheKey &other) const
        {
            // A statement made once is found by its own text, without comparing it character by character.
            return hash == other.hash && sql.size() == other.sql.size() &&
                   (sql.constData() == other.sql.constData() || sql == other.sql);
        }
        friend size_t qHash(const CacheKey &key, size_t seed = 0) { return key.hash ^ seed; }
    };
    QHash<CacheKey, std::list<Cached>::iterator> m_cacheIndex;
};
