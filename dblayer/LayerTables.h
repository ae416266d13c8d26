#pragma once
// The statements that make the tables and indexes the layer keeps for itself in every database (the numbers it
// reserved, the sort order its indexes were built under), written once: the layer runs them, and the schema check of
// a file from outside holds what such a file stores under these names against them.

#include <QString>
#include <QStringList>

namespace layertables {

// The reservations of numbers, under `name` (the table, or the new one its rebuild makes). Their numbers are whole
// numbers of 64 bits: a column declared DOUBLE, as older versions made it, turns every number into floating point,
// and 2^53 + 1 would be reserved as 2^53.
inline QString reservations(const QString &name)
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (TABELLE TEXT NOT NULL, FELD TEXT NOT NULL, NR INTEGER NOT "
                          "NULL, ZEIT DOUBLE NOT NULL, PRIMARY KEY (TABELLE, FELD, NR))")
        .arg(name);
}

inline QString reservationsByTime()
{
    return QStringLiteral("CREATE INDEX IF NOT EXISTS zr_vergeben_zeit ON zr_vergeben (ZEIT)");
}

inline QString sortOrder()
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS zr_sortierung (VERSION TEXT NOT NULL)");
}

// Every statement a database may hold for the layer's tables and SQLite's own, as they were ever made: the
// reservations of older versions counted in floating point, which the layer rebuilds when it next draws a number.
inline QStringList all()
{
    return {reservations(QStringLiteral("zr_vergeben")),
            QStringLiteral("CREATE TABLE zr_vergeben (TABELLE TEXT NOT NULL, FELD TEXT NOT NULL, NR DOUBLE NOT NULL, "
                           "ZEIT DOUBLE NOT NULL, PRIMARY KEY (TABELLE, FELD, NR))"),
            reservationsByTime(),
            sortOrder(),
            QStringLiteral("CREATE TABLE sqlite_sequence(name,seq)"),
            QStringLiteral("CREATE TABLE sqlite_stat1(tbl,idx,stat)"),
            QStringLiteral("CREATE TABLE sqlite_stat4(tbl,idx,neq,nlt,ndlt,sample)")};
}

} // namespace layertables
