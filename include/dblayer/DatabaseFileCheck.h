#pragma once
// The check of a database file that comes from outside, a backup the user picked, before anything relies on it:
// the file's header and schema, SQLite's full integrity check when asked, the version it carries and the names of
// what its schema holds (its tables tell what kind of database it is; a trigger or a view the program does not make
// tells that the file was made or changed elsewhere), read on a read-only connection of its own that runs none of the
// program's functions. Each step has a time limit: a damaged or crafted file is refused with the reason, never left
// to hold the program (and the club it locked) up.

#include <QString>
#include <QStringList>

struct DatabaseFileCheck
{
    bool intact = false;
    QString version;      // the row VERSION of PARAMETER; "" when the file has none
    QStringList tables;   // the names of its tables, SQLite's own (sqlite_stat1, ...) included
    QStringList views;    // the names of its views
    QStringList triggers; // the names of its triggers
    QString reason;       // German, when not intact
};

// `integrity`: with SQLite's full check of every page and index, which takes its time on a large file.
DatabaseFileCheck checkDatabaseFile(const QString &path, bool integrity);
