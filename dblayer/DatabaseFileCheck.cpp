#include "dblayer/DatabaseFileCheck.h"

#include "dblayer/DBRecordset.h"
#include "SqliteDatabase.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <sqlite3.h>

namespace {

// The full check reads every page once; even from a slow network drive a file takes no longer than this plus a
// second per 4 MiB. Reading the version reads one small table, which never takes seconds.
constexpr qint64 integrityBaseMs = 10000;
constexpr qint64 integrityBytesPerSecond = 4 << 20;
constexpr qint64 versionMs = 3000;
// No value of the version row is this long; a statement that makes longer texts is stopped at once.
constexpr int versionValueBytes = 1 << 20;

int stopAfterDeadline(void *deadline)
{
    return static_cast<const QDeadlineTimer *>(deadline)->hasExpired() ? 1 : 0;
}

// Runs `step` with SQLite stopped after `ms` milliseconds.
template <typename Step> SqliteDatabase::Outcome withinLimit(SqliteDatabase &db, qint64 ms, Step step)
{
    QDeadlineTimer deadline(ms);
    sqlite3_progress_handler(db.handle(), 1000, stopAfterDeadline, &deadline);
    SqliteDatabase::Outcome outcome = step();
    sqlite3_progress_handler(db.handle(), 0, nullptr, nullptr);
    if (!outcome.ok && (outcome.code & 0xFF) == SQLITE_INTERRUPT)
        outcome.message = QStringLiteral("Die Prüfung hat länger als %1 Sekunden gedauert.").arg((ms + 999) / 1000);
    return outcome;
}

} // namespace

DatabaseFileCheck checkDatabaseFile(const QString &path, bool integrity)
{
    DatabaseFileCheck result;
    const auto refuse = [&](const QString &why) {
        result.reason = QStringLiteral("Die Datenbank %1 ist beschädigt: %2").arg(QDir::toNativeSeparators(path), why);
        return result;
    };
    const QFileInfo info(path);
    if (!info.isFile())
        return refuse(QStringLiteral("Die Datei fehlt."));
    SqliteDatabase::Outcome outcome;
    std::unique_ptr<SqliteDatabase> db = SqliteDatabase::openForeign(path, outcome);
    if (!db)
        return refuse(outcome.message);
    outcome = withinLimit(*db, integrityBaseMs, [&] { return db->checkStructure(); });
    if (outcome.ok && integrity)
        outcome = withinLimit(*db, integrityBaseMs + 1000 * info.size() / integrityBytesPerSecond,
                              [&] { return db->checkIntegrity(); });
    if (!outcome.ok)
        return refuse(outcome.message);
    sqlite3_limit(db->handle(), SQLITE_LIMIT_LENGTH, versionValueBytes);
    DBRecordset tables;
    DBRecordset version;
    outcome = withinLimit(*db, versionMs, [&] {
        // Every name the schema holds, those SQLite reserves for itself included: a crafted file can carry a trigger
        // or a table under such a name.
        SqliteDatabase::Outcome read = db->query(QStringLiteral("SELECT name, type FROM sqlite_master WHERE type IN "
                                                                "('table', 'view', 'trigger') ORDER BY name"),
                                                 {}, tables);
        bool parameter = false;
        for (; read.ok && !tables.Eof(); tables.MoveNext()) {
            const QString name = tables.Value(0).toString();
            const QString type = tables.Value(1).toString();
            if (type == QLatin1String("table")) {
                parameter = parameter || name.compare(QLatin1String("PARAMETER"), Qt::CaseInsensitive) == 0;
                result.tables << name;
            } else if (type == QLatin1String("view")) {
                result.views << name;
            } else {
                result.triggers << name;
            }
        }
        if (read.ok && parameter)
            read = db->query(QStringLiteral("SELECT WERT FROM PARAMETER WHERE FELD='VERSION'"), {}, version);
        return read;
    });
    if (!outcome.ok)
        return refuse(outcome.message);
    if (version.RecordCount() > 0)
        result.version = version.Value(0).toString();
    result.intact = true;
    return result;
}
