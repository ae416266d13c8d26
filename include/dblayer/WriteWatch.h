#pragma once
// A watch over what SQLite is told to write, installed by the tests (clsDbLayer::setWriteWatch): while one is
// installed, every connection the layer opens for writing hands it each row SQLite is about to change, with the
// statement being stepped, and the beginning and end of each of its write transactions. The program installs none,
// and the layer then does nothing of it beyond asking whether one is there.

struct sqlite3;
struct sqlite3_stmt;
class clsDbLayer;
class QString;

class WriteWatch
{
public:
    // A row about to be changed, as SQLite's pre-update hook tells it.
    struct Row
    {
        sqlite3 *db = nullptr;
        int operation = 0;              // SQLITE_INSERT, SQLITE_UPDATE or SQLITE_DELETE
        const char *database = nullptr; // "main", or the schema of a file joined to the connection
        const char *table = nullptr;
        long long rowid = 0;    // the row's rowid before the change (of the new row for an insert)
        long long newRowid = 0; // and after it
        // The statement being stepped; null when none is known.
        sqlite3_stmt *statement = nullptr;
        // Counts the runs of statements the connection began: another count, another run (of the same statement,
        // or of another one prepared where a finished one was).
        unsigned long long statementRun = 0;
        // The class and routine the statement runs for, as the layer's call named them (the error log's names); null
        // for the layer's own statements.
        const QString *objekt = nullptr;
        const QString *routine = nullptr;
        // The layer is opening the database (its sort order's indexes, the schema upgrade and its repairs): the row
        // is the opening's own work.
        bool opening = false;
        // The layer's transactions open (0: none, the statement commits by itself).
        int transactionLevel = 0;
    };

    // The layer has opened a database for writing, its opening's own work done.
    virtual void opened(clsDbLayer &layer, sqlite3 *db) = 0;
    virtual void aboutToChange(clsDbLayer &layer, const Row &row) = 0;
    // The outermost write transaction of `layer` has begun (the write lock is held).
    virtual void begun(clsDbLayer &layer, sqlite3 *db) = 0;
    // The outermost write transaction is about to be committed: what it leaves is what the files will hold.
    virtual void committing(clsDbLayer &layer, sqlite3 *db) = 0;
    // The outermost write transaction has ended, committed or rolled back.
    virtual void ended(clsDbLayer &layer) = 0;
    // The layer closes its database (also as it goes): nothing it held is written any more.
    virtual void closing(clsDbLayer &layer) = 0;

protected:
    ~WriteWatch() = default;
};
