#pragma once
// The SQLite connection behind one layer object: opening with the layer's settings and functions, a cache of
// prepared statements, binding values and reading rows typed by their declared column types.

#include "jet/JetTranslator.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <list>
#include <memory>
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
        int code = 0; // SQLite's extended result code
        QString message;
        qint64 changes = 0;
    };

    // Opens (or, with create, makes) the file; on failure returns nullptr and fills `failure`.
    static std::unique_ptr<SqliteDatabase> open(const QString &path, bool readOnly, bool create, Outcome &failure);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase &) = delete;
    SqliteDatabase &operator=(const SqliteDatabase &) = delete;

    sqlite3 *handle() const { return m_db; }
    bool isReadOnly() const;

    Outcome execute(const QString &sql, const QVariantList &values);
    // Columns read typed by their declared types; a translated statement (`jet`, whose sql is `sql`) also names
    // the computed columns that read as dates.
    Outcome query(const QString &sql, const QVariantList &values, DBRecordset &into,
                  const jet::Translation *jet = nullptr);
    // The same, one row at a time: `into` holds just the current row while eachRow runs; false stops the read.
    Outcome queryEach(const QString &sql, const QVariantList &values, DBRecordset &into,
                      const std::function<bool()> &eachRow, const jet::Translation *jet = nullptr);
    // Statements are kept prepared; a structure change makes SQLite prepare them again by itself.
    void clearStatementCache();

    static QVariant valueForBinding(const QVariant &value);

private:
    struct Cached
    {
        QString sql;
        sqlite3_stmt *stmt = nullptr;
        // The result columns that read as dates, found once from the declared types and again only when SQLite
        // prepared the statement anew after a change of structure.
        bool datesKnown = false;
        int datesPrepareCount = 0;
        std::vector<int> dateColumns;
    };

    explicit SqliteDatabase(sqlite3 *db) : m_db(db) {}
    Cached *prepare(const QString &sql, Outcome &outcome);
    void findDateColumns(Cached &cached, const jet::Translation &jet, int columns);
    bool bind(sqlite3_stmt *stmt, const QVariantList &values, Outcome &outcome);
    Outcome failure(int code) const;

    sqlite3 *m_db = nullptr;
    std::list<Cached> m_cache; // most recently used first
    QHash<QString, std::list<Cached>::iterator> m_cacheIndex;
};
