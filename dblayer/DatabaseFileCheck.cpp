#include "dblayer/DatabaseFileCheck.h"

#include "dblayer/DBRecordset.h"
#include "platform/ClubFolder.h"
#include "SqliteDatabase.h"

#include <algorithm>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <sqlite3.h>
#include <time.h>

namespace {

// The full check reads every page once; even from a slow network drive a file takes no longer than this plus a
// second per 4 MiB. Reading the version reads one small table, which never takes seconds.
constexpr qint64 integrityBaseMs = 10000;
constexpr qint64 integrityBytesPerSecond = 4 << 20;
constexpr qint64 versionMs = 3000;
// No value of the version row and no statement of the schema is this long; a statement that makes longer texts is
// stopped at once.
constexpr int versionValueBytes = 1 << 20;

// A step's limit is counted in the time the checking thread spends working, so that a machine busy with other work
// refuses no sound file; a file that keeps SQLite working (a crafted schema, a loop of pages) reaches it all the same.
// Ten times the limit in time on the clock stops a step that waits instead (a drive that hardly answers).
struct StepLimit
{
    qint64 cpuNs;
    QDeadlineTimer wall;
};

qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

int stopAfterLimit(void *limit)
{
    const auto *step = static_cast<const StepLimit *>(limit);
    return threadCpuNs() > step->cpuNs || step->wall.hasExpired() ? 1 : 0;
}

// Runs `step` with SQLite stopped after `ms` milliseconds of work.
template <typename Step> SqliteDatabase::Outcome withinLimit(SqliteDatabase &db, qint64 ms, Step step)
{
    StepLimit limit{threadCpuNs() + ms * 1000000, QDeadlineTimer(10 * ms)};
    sqlite3_progress_handler(db.handle(), 1000, stopAfterLimit, &limit);
    SqliteDatabase::Outcome outcome = step();
    sqlite3_progress_handler(db.handle(), 0, nullptr, nullptr);
    if (!outcome.ok && (outcome.code & 0xFF) == SQLITE_INTERRUPT)
        outcome.message = QStringLiteral("Die Prüfung hat länger als %1 Sekunden gedauert.").arg((ms + 999) / 1000);
    return outcome;
}

// Every name the schema holds, those SQLite reserves for itself included (a crafted file can carry a trigger or a
// table under such a name), and what its tables and indexes are, from SQLite's reading of their statements.
SqliteDatabase::Outcome readSchema(SqliteDatabase &db, DatabaseFileCheck &result)
{
    DBRecordset entries;
    SqliteDatabase::Outcome read =
        db.query(QStringLiteral("SELECT name, type, tbl_name, sql FROM sqlite_master WHERE "
                                "type IN ('table', 'view', 'trigger', 'index') ORDER BY name"),
                 {}, entries);
    for (; read.ok && !entries.Eof(); entries.MoveNext()) {
        const QString name = entries.Value(0).toString();
        const QString type = entries.Value(1).toString();
        const QString sql = entries.Value(3).toString();
        if (type == QLatin1String("table")) {
            result.tables << name;
            StoredTable table{name, sql, {}, {}};
            DBRecordset columns;
            read =
                db.query(QStringLiteral("SELECT name, type FROM pragma_table_xinfo(?) ORDER BY cid"), {name}, columns);
            for (; read.ok && !columns.Eof(); columns.MoveNext()) {
                table.columns << columns.Value(0).toString();
                table.declaredTypes << columns.Value(1).toString();
            }
            result.tableSchema.push_back(table);
        } else if (type == QLatin1String("index")) {
            StoredIndex index{name, entries.Value(2).toString(), sql, false, {}};
            DBRecordset listed;
            read = db.query(QStringLiteral("SELECT \"unique\" FROM pragma_index_list(?) WHERE name = ?"),
                            {index.table, name}, listed);
            index.unique = read.ok && listed.RecordCount() > 0 && listed.Value(0).toInt() != 0;
            DBRecordset columns;
            if (read.ok)
                read = db.query(
                    QStringLiteral("SELECT IFNULL(name, '') FROM pragma_index_xinfo(?) WHERE key = 1 ORDER BY seqno"),
                    {name}, columns);
            for (; read.ok && !columns.Eof(); columns.MoveNext())
                index.columns << columns.Value(0).toString();
            result.indexSchema.push_back(index);
        } else if (type == QLatin1String("view")) {
            result.views << name;
        } else {
            result.triggers << name;
        }
    }
    return read;
}

} // namespace

DatabaseFileCheck checkDatabaseFile(const QString &path, bool integrity)
{
    DatabaseFileCheck result;
    platform::HeldFolder folder;
    const auto refuse = [&](const QString &why) {
        result.reason = QStringLiteral("Die Datenbank %1 ist beschädigt: %2")
                            .arg(QDir::toNativeSeparators(path), folder.shownIn(why));
        return result;
    };
    if (platform::entryAt(path) != platform::HeldFolder::Entry::File)
        return refuse(QStringLiteral("Die Datei fehlt."));
    const qint64 size = platform::sizeAt(path);
    // In a club's folder, SQLite reaches the file through its folder as held, which stays held while it reads.
    QString refused;
    const QString reachable = platform::throughHeldClub(path, folder, &refused);
    if (reachable.isEmpty())
        return refuse(refused);
    SqliteDatabase::Outcome outcome;
    std::unique_ptr<SqliteDatabase> db = SqliteDatabase::openForeign(reachable, outcome);
    if (!db)
        return refuse(outcome.message);
    outcome = withinLimit(*db, integrityBaseMs, [&] { return db->checkStructure(); });
    if (!outcome.ok)
        return refuse(outcome.message);
    const int longestValue = sqlite3_limit(db->handle(), SQLITE_LIMIT_LENGTH, versionValueBytes);
    DBRecordset version;
    outcome = withinLimit(*db, versionMs, [&] {
        SqliteDatabase::Outcome read = readSchema(*db, result);
        const bool parameter = std::any_of(result.tables.cbegin(), result.tables.cend(), [](const QString &name) {
            return name.compare(QLatin1String("PARAMETER"), Qt::CaseInsensitive) == 0;
        });
        if (read.ok && parameter)
            read = db->query(QStringLiteral("SELECT WERT FROM PARAMETER WHERE FELD='VERSION'"), {}, version);
        return read;
    });
    if (outcome.ok && integrity) {
        sqlite3_limit(db->handle(), SQLITE_LIMIT_LENGTH, longestValue);
        outcome = withinLimit(*db, integrityBaseMs + 1000 * size / integrityBytesPerSecond,
                              [&] { return db->checkIntegrity(); });
    }
    if (!outcome.ok)
        return refuse(outcome.message);
    if (version.RecordCount() > 0)
        result.version = version.Value(0).toString();
    result.intact = true;
    return result;
}
