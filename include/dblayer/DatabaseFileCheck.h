#pragma once
// The check of a database file that comes from outside, a backup the user picked, before anything relies on it:
// the file's header and schema, SQLite's full integrity check when asked, the version it carries and the names of
// what its schema holds (its tables tell what kind of database it is; a trigger or a view the program does not make
// tells that the file was made or changed elsewhere), read on a read-only connection of its own that runs none of the
// program's functions. Each step has a time limit: a damaged or crafted file is refused with the reason, never left
// to hold the program (and the club it locked) up.

#include <QString>
#include <QStringList>

#include <vector>

// A table as the file's schema keeps it: the statement that made it (as SQLite stores it) and its columns as SQLite
// reads that statement, generated ones included.
struct StoredTable
{
    QString name;
    QString sql;
    QStringList columns;
    QStringList declaredTypes; // per column, as declared
};

// An index as the file's schema keeps it; a column that is an expression has an empty name.
struct StoredIndex
{
    QString name;
    QString table;
    QString sql; // "" for an index SQLite made for a constraint of its table
    bool unique = false;
    QStringList columns;
};

struct DatabaseFileCheck
{
    bool intact = false;
    QString version;      // the row VERSION of PARAMETER; "" when the file has none
    QStringList tables;   // the names of its tables, SQLite's own (sqlite_stat1, ...) included
    QStringList views;    // the names of its views
    QStringList triggers; // the names of its triggers
    // What its tables and indexes are, as read from its schema without running any of it.
    std::vector<StoredTable> tableSchema;
    std::vector<StoredIndex> indexSchema;
    QString reason; // German, when not intact
};

// `integrity`: with SQLite's full check of every page and index, which takes its time on a large file. It computes
// what the file's indexes hold, so a file whose schema is still to be judged is read without it first.
DatabaseFileCheck checkDatabaseFile(const QString &path, bool integrity);
