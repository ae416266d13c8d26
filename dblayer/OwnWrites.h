#pragma once
// The rows the open write transaction of one connection has changed, each with what it held before the transaction
// first changed it: its count of updates and its time of change. The write lock is taken as the transaction begins,
// so nobody else changes a row between that beginning and the transaction's first change of it: what the row held
// then is what it held when the work began. A later step of the same work that read the row before its first change
// thus tells the work's own writes from another user's. SQLite's pre-update hook hands over the old values of every
// row before it is changed; where a table keeps its key, its count and its stamp is read from the structure, outside
// the hook (which must not run statements), as each write transaction begins.

#include "dblayer/clsDbLayer.h"

#include <optional>
#include <QString>
#include <string>
#include <unordered_map>

class SqliteDatabase;
struct sqlite3;

class OwnWrites
{
public:
    // As a write transaction begins: the places of the key, the count and the stamp in every table of the main
    // database, read again when its structure changed since they were read. A table they cannot be read for takes
    // no row as the work's own.
    void readPlaces(SqliteDatabase &db);
    // The structure is about to change in this connection (a table made, rebuilt or given a column): until the next
    // write transaction begins, no row counts as the work's own.
    void forgetPlaces();
    // From the pre-update hook: a row of `table` in the main database is about to be changed.
    void aboutToChange(sqlite3 *db, const char *table);
    // What the row of that key held before the open transaction first changed it; none when the transaction has
    // not changed it, or its table keeps no count.
    std::optional<clsDbLayer::RowBefore> before(const QString &table, qint64 id) const;
    // The transaction has ended (committed or rolled back).
    void forget();

private:
    struct Places
    {
        int columns = 0;
        int id = -1;
        int version = -1;
        int stamp = -1;
    };
    struct Written
    {
        Places places;
        std::unordered_map<qint64, clsDbLayer::RowBefore> rows;
    };
    // By the table's name in upper case.
    std::unordered_map<std::string, Places> m_places;
    qint64 m_schemaVersion = -1;
    std::unordered_map<std::string, Written> m_written;
    // The table the hook named last and its rows (none where the table keeps no count).
    std::string m_lastTable;
    Written *m_last = nullptr;
};
