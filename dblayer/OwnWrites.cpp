/*
 * Keeps, for rows changed through a SQLite connection, the version count and stamp they held
 * before their first change, so that a later comparison can tell the connection's own writes
 * apart. readPlaces learns where these columns stand in each table and has to run before the
 * changes, since aboutToChange skips tables it has no places for. aboutToChange runs before a row
 * changes and records the old values, which before hands out until forget drops them.
 */
#include "OwnWrites.h"

#include "dblayer/TableDefs.h"
#include "SqliteDatabase.h"

#include <sqlite3.h>

namespace {

std::string upper(std::string_view name)
{
    std::string text(name);
    for (char &c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

void OwnWrites::readPlaces(SqliteDatabase &db)
{
    DBRow row;
    qint64 schemaVersion = -1;
    if (!db.readRows(QStringLiteral("PRAGMA main.schema_version"), {}, row, [&] {
               schemaVersion = row.field(0).integer();
               return true;
           }).ok) {
        forgetPlaces();
        return;
    }
    // An unchanged schema version means that no column has moved, so the places already read still
    // hold.
    if (schemaVersion == m_schemaVersion)
        return;
    forgetPlaces();
    // Each table's count of columns, and where its key, its count of updates and its stamp stand among them.
    const bool read =
        db.readRows(QStringLiteral("SELECT m.name, p.cid, upper(p.name), (SELECT count(*) FROM "
                                   "pragma_table_info(m.name)) FROM main.sqlite_schema AS m JOIN "
                                   "pragma_table_info(m.name) AS p WHERE m.type = 'table' AND upper(p.name) IN "
                                   "('ID', ?1, 'LAENDERUNG')"),
                    {TableDefs::rowVersionColumn().toUpper()}, row,
                    [&] {
                        Places &places = m_places[upper(row.field(0).utf8())];
                        places.columns = int(row.field(3).integer());
                        const int column = int(row.field(1).integer());
                        const std::string_view name = row.field(2).utf8();
                        if (name == "ID")
                            places.id = column;
                        else if (name == "LAENDERUNG")
                            places.stamp = column;
                        else
                            places.version = column;
                        return true;
                    })
            .ok;
    if (!read) {
        forgetPlaces();
        return;
    }
    // The stamp may be missing, but without a key or a count a table has nothing to record. A
    // table with the columns ID, NAME and the count stays, with id 0, version 2 and columns 3.
    std::erase_if(m_places, [](const auto &entry) { return entry.second.id < 0 || entry.second.version < 0; });
    // Set only after a complete read, so that a failed one is tried again on the next call.
    m_schemaVersion = schemaVersion;
}

void OwnWrites::forgetPlaces()
{
    m_places.clear();
    m_schemaVersion = -1;
    m_lastTable.clear();
    m_last = nullptr;
}

void OwnWrites::aboutToChange(sqlite3 *db, const char *table)
{
    // Changes often come in runs on one table, so the lookup by name is done only when the table
    // differs from the last one.
    if (m_lastTable != table) {
        m_lastTable = table;
        m_last = nullptr;
        const std::string name = upper(table);
        const auto places = m_places.find(name);
        if (places != m_places.end()) {
            m_last = &m_written[name];
            m_last->places = places->second;
        }
    }
    // A table without a count, or whose structure changed since its places were read, holds nothing to compare.
    if (!m_last || sqlite3_preupdate_count(db) != m_last->places.columns)
        return;
    sqlite3_value *id = nullptr;
    sqlite3_value *version = nullptr;
    if (sqlite3_preupdate_old(db, m_last->places.id, &id) != SQLITE_OK ||
        sqlite3_preupdate_old(db, m_last->places.version, &version) != SQLITE_OK || !id || !version ||
        sqlite3_value_type(id) == SQLITE_NULL)
        return;
    // Only the first change of a row counts: if its count goes from 4 to 5 and then to 6, the
    // second call finds the key present and 4 stays.
    const auto [row, first] = m_last->rows.try_emplace(sqlite3_value_int64(id));
    if (!first)
        return;
    row->second.version = sqlite3_value_int64(version);
    sqlite3_value *stamp = nullptr;
    if (m_last->places.stamp >= 0 && sqlite3_preupdate_old(db, m_last->places.stamp, &stamp) == SQLITE_OK && stamp &&
        sqlite3_value_type(stamp) != SQLITE_NULL)
        row->second.stamp = sqlite3_value_double(stamp);
}

// An empty result means that no change of this row was recorded, which differs from a recorded
// count of 0.
std::optional<clsDbLayer::RowBefore> OwnWrites::before(const QString &table, qint64 id) const
{
    const auto written = m_written.find(table.toUpper().toStdString());
    if (written == m_written.end())
        return std::nullopt;
    const auto row = written->second.rows.find(id);
    if (row == written->second.rows.end())
        return std::nullopt;
    return row->second;
}

void OwnWrites::forget()
{
    m_written.clear();
    // m_last points into m_written, and the name must go with it: otherwise the next change to the
    // same table would skip the lookup and go unrecorded. The places stay valid.
    m_lastTable.clear();
    m_last = nullptr;
}
