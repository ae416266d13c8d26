#include "dblayer/clsDbLayer.h"

#include "DatabaseLock.h"
#include "dblayer/AttachedDatabase.h"
#include "dblayer/DatabaseFileCheck.h"
#include "dblayer/DBRow.h"
#include "dblayer/DBTransaction.h"
#include "dblayer/DDCHook.h"
#include "dblayer/TableDefs.h"
#include "dblayer/WriteWatch.h"
#include "jet/GermanCollation.h"
#include "jet/JetTranslator.h"
#include "LayerTables.h"
#include "NumberCounters.h"
#include "OwnWrites.h"
#include "platform/BasicConversions.h"
#include "platform/clsErrors.h"
#include "platform/ClubFolder.h"
#include "platform/HeldFolder.h"
#include "platform/HookRegistry.h"
#include "platform/MakeFolders.h"
#include "platform/PrivateFiles.h"
#include "platform/WinPath.h"
#include "SqliteDatabase.h"
#include "TableChanges.h"
#include "WaitForOthers.h"

#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <sqlite3.h>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {
const QString layerObject = QStringLiteral("clsDbLayer");

// The schema library's upgrade, which the program installs for every database the layer opens; the upgrade takes
// itself out as it goes.
struct DbLayerHooks
{
    DDCHook *schema = nullptr;
};
using DbLayerHookRegistry = platform::HookRegistry<DbLayerHooks, platform::TakenBack::ByObject>;

// The tests' watch over the rows written; the program installs none.
struct WriteWatchHooks
{
    WriteWatch *watch = nullptr;
};
using WriteWatchRegistry = platform::HookRegistry<WriteWatchHooks>;

// Error numbers of our own, for conditions SQLite does not report itself.
constexpr qint32 errNotOpen = 3420;
constexpr qint32 errFileMissing = 3024;
constexpr qint32 errNotADatabase = 3343;
constexpr qint32 errReadOnly = 3051;
constexpr qint32 errTransaction = 3034;
constexpr qint32 errDuplicateValue = 3022;
constexpr qint32 errInUse = 3045;
constexpr qint32 errHeldByOther = 3356;
constexpr int backupAttempts = 4;

// A restore or a compaction of a large club takes a while; an open waits this long for it by default.
int g_replacementWait = 15000;
// The work on opening (the reindex, the schema upgrade) may find another user doing the same work: it waits for
// that user's write lock longer than a statement of the daily work would, since the other upgrade takes as long as
// it takes, and then finds the work done.
constexpr int openingWorkWaitMs = 5 * 60 * 1000;
// The statistics are worth no wait: another user who holds the file now leaves them to a later close.
constexpr int statisticsWaitMs = 200;

// SQLite takes an empty file, and one of a single byte (its own stand-in for an empty file), for a new database; a
// database holds at least one page of 512 bytes. Such a file, a copy that broke off say, must not be filled anew as
// if it were a new club.
QString tooShortForADatabase(const QString &path)
{
    const qint64 size = std::max<qint64>(platform::sizeAt(path), 0);
    if (size == 0)
        return QStringLiteral("Die Datei %1 ist leer und keine Datenbank des Programms.").arg(path);
    if (size < 512)
        return QStringLiteral("Die Datei %1 ist zu kurz für eine Datenbank des Programms.").arg(path);
    return QString();
}

// Why whole-file work could not hold the file for itself.
QString exclusiveRefusal(const QString &action, DatabaseLock::Result result, const DatabaseLock &lock,
                         const QString &file)
{
    if (result == DatabaseLock::Result::Busy)
        return QStringLiteral("%1 ist nicht möglich, solange andere Benutzer mit dem Verein arbeiten. Bitte lassen "
                              "Sie alle anderen Benutzer den Verein schließen und versuchen Sie es erneut.")
            .arg(action);
    return QStringLiteral("%1 ist nicht möglich: die Datei %2 kann nicht gesperrt werden (%3).")
        .arg(action, DatabaseLock::lockFileOf(file), lock.failure());
}

bool indexedUnderTodaysOrder(SqliteDatabase &db)
{
    DBRecordset current;
    return db.query(QStringLiteral("SELECT VERSION FROM zr_sortierung"), {}, current).ok &&
           current.RecordCount() == 1 && current.Value(0).toString() == jet::germanCollationVersion();
}

// False, with the failure reported, when a query failed.
bool queryOk(const clsDbLayer &layer, const SqliteDatabase::Outcome &outcome, const QString &Objekt,
             const QString &Routine, const QString &originalSql)
{
    if (!outcome.ok) {
        layer.reportError(outcome.code, QStringLiteral("Die Abfrage ist fehlgeschlagen: %1").arg(outcome.message),
                          Objekt, Routine, originalSql);
        return false;
    }
    return true;
}

// Run inside a write transaction.
std::vector<std::pair<QString, QVariantList>> reindexStatements()
{
    return {{layertables::sortOrder(), {}},
            {QStringLiteral("REINDEX ") + QString::fromLatin1(jet::kGermanCollationName), {}},
            {QStringLiteral("DELETE FROM zr_sortierung"), {}},
            {QStringLiteral("INSERT INTO zr_sortierung (VERSION) VALUES (?)"), {jet::germanCollationVersion()}}};
}
} // namespace

clsDbLayer::clsDbLayer()
    : m_lock(std::make_unique<DatabaseLock>()), m_idBlocks(std::make_unique<IdBlocks>()),
      m_changes(std::make_unique<TableChanges>()), m_ownWrites(std::make_unique<OwnWrites>())
{}

void clsDbLayer::rowChanged(void *layer, int operation, const char *database, const char *table, long long rowid)
{
    auto *self = static_cast<clsDbLayer *>(layer);
    IdBlocks::rowChanged(self->m_idBlocks.get(), operation, database, table, rowid);
    if (qstrcmp(database, "main") == 0)
        self->m_changes->note(table);
    else if (self->m_partner && qstrcmp(database, AttachedDatabase::schemaName) == 0)
        self->m_partner->m_changes->note(table);
}

void clsDbLayer::rowAboutToChange(void *layer, sqlite3 *db, int operation, const char *database, const char *table,
                                  long long rowid, long long newRowid)
{
    auto *self = static_cast<clsDbLayer *>(layer);
    // A row deleted or inserted by the work is no row a later step finds changed.
    if (operation == SQLITE_UPDATE && self->m_transactionLevel > 0 && qstrcmp(database, "main") == 0)
        self->m_ownWrites->aboutToChange(db, table);
    if (WriteWatch *watch = writeWatch()) {
        WriteWatch::Row row;
        row.db = db;
        row.operation = operation;
        row.database = database;
        row.table = table;
        row.rowid = rowid;
        row.newRowid = newRowid;
        row.statement = self->m_db ? self->m_db->stepping() : nullptr;
        row.statementRun = self->m_db ? self->m_db->runsBegun() : 0;
        row.objekt = self->m_runFor[0];
        row.routine = self->m_runFor[1];
        row.opening = self->m_opening;
        row.transactionLevel = self->m_transactionLevel;
        watch->aboutToChange(*self, row);
    }
}

WriteWatch *clsDbLayer::setWriteWatch(WriteWatch *watch)
{
    return WriteWatchRegistry::install(&WriteWatchHooks::watch, watch);
}

WriteWatch *clsDbLayer::writeWatch()
{
    return WriteWatchRegistry::installed(&WriteWatchHooks::watch);
}

void clsDbLayer::watchedWorkEnded()
{
    if (WriteWatch *watch = writeWatch())
        watch->ended(*this);
}

std::optional<clsDbLayer::RowBefore> clsDbLayer::rowBeforeOwnWrites(const QString &table, qint64 id) const
{
    if (m_transactionLevel == 0)
        return std::nullopt;
    return m_ownWrites->before(table, id);
}

void clsDbLayer::announceWritten()
{
    m_changes->announce();
    if (m_partner)
        m_partner->m_changes->announce();
}

void clsDbLayer::discardWritten()
{
    m_changes->discard();
    if (m_partner)
        m_partner->m_changes->discard();
}

std::shared_ptr<void> clsDbLayer::watchTables(TablesChanged listener)
{
    return m_changes->watch(std::move(listener));
}

clsDbLayer::~clsDbLayer()
{
    CloseIt();
}

QObject *clsDbLayer::DebugWindow() const
{
    return m_debugWindow;
}

void clsDbLayer::setDebugWindow(QObject *value)
{
    m_debugWindow = value;
}

clsErrors *clsDbLayer::Errors() const
{
    return m_errors;
}

void clsDbLayer::setErrors(clsErrors *value)
{
    m_errors = value;
}

DDCHook *clsDbLayer::setSchemaHook(DDCHook *hook)
{
    return DbLayerHookRegistry::install(&DbLayerHooks::schema, hook);
}

DDCHook *clsDbLayer::schemaHook()
{
    return DbLayerHookRegistry::installed(&DbLayerHooks::schema);
}

void clsDbLayer::reportStatementFailure(int code, const QString &message, const QString &Objekt, const QString &Routine,
                                        const QString &originalSql) const
{
    // SQLite names the index's fields: "UNIQUE constraint failed: USER.LOGIN" or "...: STAMM2.ART, STAMM2.NR".
    static const QLatin1String uniquePrefix("UNIQUE constraint failed: ");
    if (code != SQLITE_CONSTRAINT_UNIQUE || !message.startsWith(uniquePrefix)) {
        reportError(code, QStringLiteral("Die SQL-Anweisung ist fehlgeschlagen: %1").arg(message), Objekt, Routine,
                    originalSql);
        return;
    }
    QString table;
    QStringList fields;
    for (const QString &column : message.mid(uniquePrefix.size()).split(QStringLiteral(", "))) {
        const qsizetype dot = column.lastIndexOf(QLatin1Char('.'));
        table = column.left(dot);
        fields << column.mid(dot + 1);
    }
    QString description = m_uniqueMessage ? m_uniqueMessage->uniqueMessage(table, fields) : QString();
    if (description.isEmpty())
        description = QStringLiteral("Der Wert in %2 ist in der Tabelle %1 bereits vergeben; ein eindeutiger Index "
                                     "lässt ihn kein zweites Mal zu.")
                          .arg(table, fields.join(QStringLiteral(", ")));
    // Jet's number for a value that an index holds already.
    reportError(errDuplicateValue, description, Objekt, Routine, originalSql);
}

clsDbLayer::UniqueMessageScope::UniqueMessageScope(clsDbLayer *layer, const UniqueMessage &message) : m_layer(layer)
{
    if (m_layer)
        m_previous = std::exchange(m_layer->m_uniqueMessage, &message);
}

clsDbLayer::UniqueMessageScope::~UniqueMessageScope()
{
    if (m_layer)
        m_layer->m_uniqueMessage = m_previous;
}

bool clsDbLayer::HeldByOthers(qint32 number)
{
    // The extended codes carry the primary one in their low byte.
    const int primary = number & 0xff;
    return number > 0 && (primary == SQLITE_BUSY || primary == SQLITE_LOCKED);
}

bool clsDbLayer::HeldByOthersNow()
{
    return m_db && m_transactionLevel == 0 && m_db->heldByOthers();
}

void clsDbLayer::reportError(qint32 number, const QString &description, const QString &Objekt, const QString &Routine,
                             const QString &Zusatz) const
{
    if (!m_errors)
        return;
    // The entry names the file the failure happened in. A connection that has another file joined to it and was held
    // off may have waited for either file, which SQLite does not tell while the transaction is open: both are named.
    const bool eitherFile = m_partner && HeldByOthers(number);
    m_errors->Add(number, description, description, Objekt, Routine, Zusatz, true,
                  eitherFile ? QStringLiteral("%1 (verbunden mit %2)").arg(DBName(), m_partner->DBName()) : DBName());
}

bool clsDbLayer::requireOpen(const QString &Objekt, const QString &Routine) const
{
    if (m_db)
        return true;
    reportError(errNotOpen, QStringLiteral("Es ist keine Datenbank geöffnet."), Objekt, Routine);
    return false;
}

bool clsDbLayer::IsOpen() const
{
    return bool(m_db);
}

bool clsDbLayer::IsReadOnly() const
{
    return m_db && m_db->isReadOnly();
}

QString clsDbLayer::Databasename() const
{
    return QFileInfo(m_dbName).fileName();
}

QString clsDbLayer::Shown(const QString &path) const
{
    if (!m_folder)
        return path;
    const QString through = m_folder->throughDescriptor(QString());
    return path.startsWith(through) ? QDir::toNativeSeparators(m_folder->filePath(path.mid(through.size()))) : path;
}

void clsDbLayer::holdFolder(const platform::HeldFolder *folder)
{
    struct stat held = {};
    struct stat wanted = {};
    // The folder of a file held already stays: the hold's path goes through its descriptor.
    if (folder && m_folder && ::fstat(m_folder->descriptor(), &held) == 0 &&
        ::fstat(folder->descriptor(), &wanted) == 0 && held.st_dev == wanted.st_dev && held.st_ino == wanted.st_ino)
        return;
    if (m_lock->isExclusive() && m_folder)
        return;
    m_folder = folder && folder->isHeld() ? std::make_unique<platform::HeldFolder>(folder->duplicate()) : nullptr;
}

bool clsDbLayer::OpenIt(const QString &Database, bool ReadOnly, bool NoDDC)
{
    // A file in a club's folder held for the session opens in its folder held from the club's.
    const QString path = platform::findPath(Database);
    platform::HeldFolder folder;
    QString name;
    QString failure;
    switch (platform::fileInHeldClub(path, folder, name, &failure)) {
    case platform::ClubPlace::Held:
        return OpenIt(folder, name, ReadOnly, NoDDC);
    case platform::ClubPlace::Refused:
        CloseIt();
        reportError(errFileMissing,
                    QStringLiteral("Die Datenbank %1 kann nicht geöffnet werden: %2")
                        .arg(QDir::toNativeSeparators(path), failure),
                    layerObject, QStringLiteral("OpenIt"));
        return false;
    case platform::ClubPlace::Outside:
        break;
    }
    CloseIt();
    holdFolder(nullptr);
    return openFile(path, ReadOnly, NoDDC);
}

bool clsDbLayer::OpenIt(const platform::HeldFolder &Folder, const QString &Name, bool ReadOnly, bool NoDDC)
{
    CloseIt();
    holdFolder(&Folder);
    if (!m_folder) {
        reportError(errFileMissing,
                    QStringLiteral("Die Datenbank %1 wurde nicht gefunden.")
                        .arg(QDir::toNativeSeparators(Folder.filePath(Name))),
                    layerObject, QStringLiteral("OpenIt"));
        return false;
    }
    const bool opened = openFile(m_folder->throughDescriptor(Name), ReadOnly, NoDDC);
    if (!opened && !m_lock->isExclusive())
        m_folder.reset();
    if (opened)
        platform::afterEachFile(m_folder->filePath(Name));
    return opened;
}

bool clsDbLayer::openFile(const QString &path, bool ReadOnly, bool NoDDC)
{
    m_ddcAusfuehren = false;
    const QString routine = QStringLiteral("OpenIt");
    const QString shown = Shown(path);
    if (!QFileInfo(path).isFile()) {
        reportError(errFileMissing, QStringLiteral("Die Datenbank %1 wurde nicht gefunden.").arg(shown), layerObject,
                    routine);
        return false;
    }
    const QString tooShort = tooShortForADatabase(path);
    if (!tooShort.isEmpty()) {
        reportError(errNotADatabase, tooShort, layerObject, routine);
        return false;
    }
    // In use before SQLite opens the file: whoever replaces it holds the lock until the new file is in place.
    // Under this layer's own hold (a restore reopening the club) the hold stands for the use.
    DatabaseLock::Result locked = DatabaseLock::Result::Held;
    if (!(m_lock->isExclusive() && m_lock->databaseFile() == path))
        locked = m_lock->lockShared(path, g_replacementWait);
    if (locked == DatabaseLock::Result::Busy) {
        reportError(errHeldByOther,
                    QStringLiteral("Die Datenbank %1 kann gerade nicht geöffnet werden, weil ein anderer Benutzer sie "
                                   "zurücksichert oder komprimiert. Bitte versuchen Sie es in einigen Minuten erneut.")
                        .arg(shown),
                    layerObject, routine);
        return false;
    }
    // Ends the use again when the open is refused (the hold of whole-file work stays).
    auto unlockOnRefusal = qScopeGuard([this] {
        if (!m_db && !m_lock->isExclusive())
            m_lock->release();
    });
    SqliteDatabase::Outcome failure;
    std::unique_ptr<SqliteDatabase> db = SqliteDatabase::open(path, ReadOnly, failure);
    if (!db) {
        reportError(failure.code,
                    QStringLiteral("Die Datenbank %1 kann nicht geöffnet werden: %2")
                        .arg(shown, m_folder ? m_folder->shownIn(failure.message) : failure.message),
                    layerObject, routine);
        return false;
    }
    // SQLite reads a file lazily: a foreign or broken-off file shows itself on the first read, a damaged page only
    // when a query reaches it. Reading every page at each open would make the users wait for the whole file; the
    // header and the schema are checked here, and the whole file only when a writer ended in the middle of a
    // transaction (and at every backup, compaction and upgrade).
    const auto refuseDamaged = [&](const QString &finding) {
        reportError(errNotADatabase,
                    QStringLiteral("Die Datei %1 ist keine Datenbank des Programms oder sie ist beschädigt: %2")
                        .arg(shown, m_folder ? m_folder->shownIn(finding) : finding),
                    layerObject, routine);
    };
    const SqliteDatabase::Outcome checked = db->checkStructure();
    if (!checked.ok) {
        refuseDamaged(checked.message);
        return false;
    }
    // Lists and searches walk the address table in the order of an index, one row here and the next far away; with
    // SQLite's page cache of 2 MB a club of many thousand addresses was read from the file again for every list.
    // The cache grows with use, up to 64 MiB. The schema is read by now, so the setting waits for no lock; should it
    // fail, the connection keeps SQLite's own size.
    db->execute(QStringLiteral("PRAGMA cache_size=-65536"), {});
    const bool checkWholeFile = db->uncleanEnd();
    if (!ReadOnly && db->isReadOnly()) {
        reportError(
            errReadOnly,
            QStringLiteral("Die Datenbank %1 ist schreibgeschützt und kann nicht bearbeitet werden.").arg(shown),
            layerObject, routine);
        return false;
    }
    // A reader in a folder it may not write to cannot mark its use; it changes nothing, and nobody who may not
    // write there could replace the file either. A writer must be seen (a link in the lock file's place, which the
    // lock never follows, thus refuses it).
    if (locked == DatabaseLock::Result::Failed && !ReadOnly) {
        reportError(errInUse,
                    QStringLiteral("Die Datenbank %1 kann nicht geöffnet werden: die Datei %2 kann nicht gesperrt "
                                   "werden (%3).")
                        .arg(shown, Shown(DatabaseLock::lockFileOf(path)), m_lock->failure()),
                    layerObject, routine);
        return false;
    }
    m_db = std::move(db);
    m_dbName = path;
    m_transactionLevel = 0;
    m_translations.clear();
    m_changes->discard();
    sqlite3_update_hook(m_db->handle(), &clsDbLayer::rowChanged, this);
    sqlite3_preupdate_hook(m_db->handle(), &clsDbLayer::rowAboutToChange, this);
    m_ownWrites->forgetPlaces();
    m_opening = true;
    const auto opened = qScopeGuard([this] { m_opening = false; });
    m_db->setBusyTimeout(openingWorkWaitMs);
    const auto dailyWait = qScopeGuard([this] {
        if (m_db)
            m_db->setBusyTimeout(SqliteDatabase::defaultBusyTimeout());
    });
    DDCHook *schema = schemaHook();
    const bool schemaWork = !NoDDC && schema && !ReadOnly;
    // A file that is not the program's is refused before anything is written into it.
    if (schemaWork && !schema->IsProgramDatabase(*this)) {
        CloseIt();
        return false;
    }
    // The full check compares every row with its indexes under today's order: an index built under another one
    // would show rows as missing from it. Such indexes are rebuilt first (nothing to do when the order is today's),
    // and the check then sees the file as the users will work on it.
    QString damage;
    bool usable = ReadOnly || bringSortOrderUpToDate(layerObject, routine, checkWholeFile ? &damage : nullptr);
    if (usable && ReadOnly && checkWholeFile) {
        const SqliteDatabase::Outcome whole = m_db->checkIntegrity();
        usable = whole.ok;
        damage = whole.message;
    }
    if (!usable) {
        CloseIt();
        if (!damage.isEmpty())
            refuseDamaged(damage);
        return false;
    }

    if (schemaWork) {
        const DDCHook::Result result = schema->BringUpToDate(*this);
        if (result == DDCHook::Result::Failed) {
            // The database stays as it was; working on a structure the program does not expect would fail later.
            CloseIt();
            return false;
        }
        if (result == DDCHook::Result::Upgraded) {
            m_ddcAusfuehren = true;
            // New indexes have no statistics, and without them SQLite may take an index that finds thousands of
            // rows for one that finds a handful.
            m_db->gatherStatistics(statisticsWaitMs);
        }
    }
    m_keepsStatistics = schemaWork;
    if (WriteWatch *watch = writeWatch(); watch && !ReadOnly)
        watch->opened(*this, m_db->handle());
    return true;
}

void clsDbLayer::RefreshStatistics()
{
    if (m_db && m_keepsStatistics && m_transactionLevel == 0 && sqlite3_get_autocommit(m_db->handle()))
        m_db->refreshStatistics(statisticsWaitMs);
}

void clsDbLayer::CloseIt()
{
    if (m_db) {
        while (m_transactionLevel > 0)
            RollbackTrans();
        if (WriteWatch *watch = writeWatch())
            watch->closing(*this);
        // Not while the file is held for whole-file work: it is about to be replaced.
        if (!m_lock->isExclusive())
            RefreshStatistics();
    }
    m_keepsStatistics = false;
    m_tableDefs.reset();
    m_db.reset();
    m_dbName.clear();
    m_transactionLevel = 0;
    // Work that never ended stands no more.
    endWork(false);
    m_issued.clear();
    m_knownColumns.clear();
    m_deletedHere.clear();
    m_idBlocks->clear();
    m_changes->discard();
    m_ownWrites->forget();
    // The connection took a joined file with it.
    m_partner = nullptr;
    // A hold of whole-file work outlasts the connection: the file is replaced while it is closed.
    if (!m_lock->isExclusive()) {
        m_lock->release();
        m_folder.reset();
    }
}

bool clsDbLayer::HoldExclusively(const QString &Action, QString *reason, bool *othersWork)
{
    if (othersWork)
        *othersWork = false;
    if (!m_db) {
        *reason = QStringLiteral("Es ist keine Datenbank geöffnet.");
        return false;
    }
    if (m_transactionLevel > 0 || !sqlite3_get_autocommit(m_db->handle())) {
        *reason = QStringLiteral("%1 ist während einer offenen Transaktion nicht möglich.").arg(Action);
        return false;
    }
    const DatabaseLock::Result result = m_lock->lockExclusive(m_dbName);
    if (result != DatabaseLock::Result::Held) {
        *reason = exclusiveRefusal(Action, result, *m_lock, DBName());
        if (othersWork)
            *othersWork = result == DatabaseLock::Result::Busy;
        return false;
    }
    // Nobody else has the file open now, so a journal beside it is one a crashed writer left. It belongs to this
    // file: it is rolled back by this read now, before the file is replaced, and never played into its successor.
    DBRecordset schema;
    const SqliteDatabase::Outcome read = m_db->query(QStringLiteral("SELECT count(*) FROM sqlite_master"), {}, schema);
    if (!read.ok) {
        m_lock->downgrade();
        *reason = QStringLiteral("%1 ist nicht möglich: %2").arg(Action, read.message);
        return false;
    }
    return true;
}

bool clsDbLayer::HoldFileExclusively(const QString &Database, const QString &Action, QString *reason)
{
    if (m_db) {
        *reason = QStringLiteral("%1 ist nicht möglich: die Datenbank %2 ist schon geöffnet.").arg(Action, DBName());
        return false;
    }
    if (!m_lock->isExclusive())
        m_folder.reset();
    // The name OpenIt will find the file under, so that its opening knows the hold as its own.
    const QString path = platform::findPath(Database);
    const DatabaseLock::Result result = m_lock->lockExclusive(path);
    if (result != DatabaseLock::Result::Held) {
        *reason = exclusiveRefusal(Action, result, *m_lock, Shown(path));
        return false;
    }
    return true;
}

bool clsDbLayer::HoldFileExclusively(const platform::HeldFolder &Folder, const QString &Name, const QString &Action,
                                     QString *reason)
{
    if (m_db) {
        *reason = QStringLiteral("%1 ist nicht möglich: die Datenbank %2 ist schon geöffnet.").arg(Action, DBName());
        return false;
    }
    holdFolder(&Folder);
    if (!m_folder) {
        *reason = QStringLiteral("%1 ist nicht möglich: der Ordner %2 ist nicht geöffnet.")
                      .arg(Action, QDir::toNativeSeparators(Folder.path()));
        return false;
    }
    const QString path = m_folder->throughDescriptor(Name);
    const DatabaseLock::Result result = m_lock->lockExclusive(path);
    if (result != DatabaseLock::Result::Held) {
        *reason = exclusiveRefusal(Action, result, *m_lock, Shown(path));
        if (!m_lock->isExclusive())
            m_folder.reset();
        return false;
    }
    return true;
}

void clsDbLayer::ReleaseExclusively()
{
    if (!m_lock->isExclusive())
        return;
    if (m_db) {
        m_lock->downgrade();
    } else {
        m_lock->release();
        m_folder.reset();
    }
}

bool clsDbLayer::HoldsExclusively() const
{
    return m_lock->isExclusive();
}

int clsDbLayer::ReplacementWait()
{
    return g_replacementWait;
}

void clsDbLayer::setReplacementWait(int milliseconds)
{
    g_replacementWait = milliseconds;
}

bool clsDbLayer::CreateDatabase(const QString &Database, const QString &Objekt, const QString &Routine)
{
    const QString path = platform::fromWindowsPath(Database);
    if (QFileInfo::exists(path)) {
        reportError(3204, QStringLiteral("Die Datenbank %1 gibt es schon.").arg(path), Objekt, Routine);
        return false;
    }
    SqliteDatabase::Outcome failure;
    std::unique_ptr<SqliteDatabase> db = SqliteDatabase::create(path, failure);
    if (!db) {
        reportError(failure.code,
                    QStringLiteral("Die Datenbank %1 kann nicht angelegt werden: %2").arg(path, failure.message),
                    Objekt, Routine);
        return false;
    }
    // Writing the schema cookie makes the file a database even before it holds a table.
    const SqliteDatabase::Outcome written = db->execute(QStringLiteral("PRAGMA user_version=1"), {});
    if (!written.ok) {
        reportError(written.code, written.message, Objekt, Routine);
        return false;
    }
    return true;
}

// An index over text columns holds its rows in the order of JET_DE at the time it was built; searched under
// another order it misses rows. The order a database was last indexed under is kept in zr_sortierung, and a
// database from before a change of our rules or of ICU is reindexed once, under the write lock.
bool clsDbLayer::bringSortOrderUpToDate(const QString &Objekt, const QString &Routine, QString *damage)
{
    if (indexedUnderTodaysOrder(*m_db)) {
        if (!damage)
            return true;
        const SqliteDatabase::Outcome checked = m_db->checkIntegrity();
        *damage = checked.ok ? QString() : checked.message;
        return checked.ok;
    }
    DBTransaction transaction(this, Objekt, Routine);
    if (!transaction.begun())
        return false;
    // Asked again under the write lock: another user opening the file at the same time may have done it.
    if (!indexedUnderTodaysOrder(*m_db)) {
        for (const auto &[sql, values] : reindexStatements()) {
            if (!ExecuteNative(sql, values, Objekt, Routine))
                return false;
        }
    }
    // Checked before the commit: a damaged file is left as it was.
    if (damage) {
        const SqliteDatabase::Outcome checked = m_db->checkIntegrity();
        if (!checked.ok) {
            *damage = checked.message;
            return false;
        }
    }
    return transaction.commit();
}

// Shared, so that a caller keeps its translation while a nested statement clears the cache.
std::shared_ptr<const jet::Translation> clsDbLayer::translated(const QString &jetSql)
{
    const auto found = m_translations.constFind(jetSql);
    if (found != m_translations.constEnd())
        return found.value();
    auto translation = std::make_shared<const jet::Translation>(jet::translateStatement(jetSql));
    if (m_translations.size() > 4000)
        m_translations.clear();
    m_translations.insert(jetSql, translation);
    return translation;
}

DBRecordsetPtr clsDbLayer::query(const QString &sqliteSql, const QVariantList &values, const QString &Objekt,
                                 const QString &Routine, const QString &originalSql, const jet::Translation *jet)
{
    if (!requireOpen(Objekt, Routine))
        return nullptr;
    auto recordset = std::make_shared<DBRecordset>();
    if (!queryOk(*this, m_db->query(sqliteSql, values, *recordset, jet), Objekt, Routine, originalSql))
        return nullptr;
    return recordset;
}

bool clsDbLayer::execute(const QString &sqliteSql, const QVariantList &values, const QString &Objekt,
                         const QString &Routine, const QString &originalSql)
{
    return execute(sqliteSql, qHash(sqliteSql), values, Objekt, Routine, originalSql);
}

bool clsDbLayer::execute(const QString &sqliteSql, size_t key, const QVariantList &values, const QString &Objekt,
                         const QString &Routine, const QString &originalSql)
{
    return execute(sqliteSql, key, DBValueList(values), Objekt, Routine, originalSql);
}

bool clsDbLayer::execute(const QString &sqliteSql, size_t key, const DBBoundValues &values, const QString &Objekt,
                         const QString &Routine, const QString &originalSql)
{
    m_recordsAffected = 0;
    if (!requireOpen(Objekt, Routine))
        return false;
    m_runFor[0] = &Objekt;
    m_runFor[1] = &Routine;
    const SqliteDatabase::Outcome outcome = m_db->execute(sqliteSql, key, values);
    m_runFor[0] = m_runFor[1] = nullptr;
    if (!outcome.ok) {
        reportStatementFailure(outcome.code, outcome.message, Objekt, Routine, originalSql);
        return false;
    }
    m_recordsAffected = outcome.changes;
    if (m_transactionLevel == 0 && sqlite3_get_autocommit(m_db->handle()))
        announceWritten();
    return true;
}

DBRecordsetPtr clsDbLayer::OpenRecordset(const QString &SQL, const QString &Objekt, const QString &Routine, int Typ)
{
    return OpenRecordset(SQL, QVariantList(), Objekt, Routine, Typ);
}

// Every record set is read whole and only read: its type (a dynaset, a snapshot) changes nothing. Rows are written
// through the items and the pattern's stamped statements, never through a record set.
DBRecordsetPtr clsDbLayer::OpenRecordset(const QString &SQL, const QVariantList &Values, const QString &Objekt,
                                         const QString &Routine, int)
{
    if (!requireOpen(Objekt, Routine))
        return nullptr;
    const auto translation = translated(SQL);
    const QString &sql = translation->sql;
    return query(sql, Values, Objekt, Routine, SQL, translation.get());
}

bool clsDbLayer::ReadRows(const QString &SQL, const QVariantList &Values, const QString &Objekt, const QString &Routine,
                          const std::function<bool(DBRecordset &row)> &eachRow)
{
    if (!requireOpen(Objekt, Routine))
        return false;
    DBRecordset row;
    const auto translation = translated(SQL);
    return queryOk(*this,
                   m_db->queryEach(
                       translation->sql, Values, row, [&row, &eachRow] { return eachRow(row); }, translation.get()),
                   Objekt, Routine, SQL);
}

bool clsDbLayer::ReadRows(const QString &SQL, const QVariantList &Values, const QString &Objekt, const QString &Routine,
                          const std::function<bool(const DBRow &row)> &eachRow)
{
    if (!requireOpen(Objekt, Routine))
        return false;
    DBRow row;
    const auto translation = translated(SQL);
    return queryOk(*this,
                   m_db->readRows(
                       translation->sql, Values, row, [&row, &eachRow] { return eachRow(row); }, translation.get()),
                   Objekt, Routine, SQL);
}

bool clsDbLayer::ReadRowsNative(const QString &SQL, const QVariantList &Values, const QString &Objekt,
                                const QString &Routine, const std::function<bool(const DBRow &row)> &eachRow)
{
    if (!requireOpen(Objekt, Routine))
        return false;
    DBRow row;
    return queryOk(*this,
                   m_db->readRows(
                       SQL, Values, row, [&row, &eachRow] { return eachRow(row); }, nullptr),
                   Objekt, Routine, SQL);
}

bool clsDbLayer::ExecuteSQL(const QString &SQL, const QString &Objekt, const QString &Routine)
{
    return ExecuteSQL(SQL, QVariantList(), Objekt, Routine);
}

bool clsDbLayer::ExecuteSQL(const QString &SQL, const QVariantList &Values, const QString &Objekt,
                            const QString &Routine)
{
    if (!requireOpen(Objekt, Routine))
        return false;
    return execute(translated(SQL)->sql, Values, Objekt, Routine, SQL);
}

bool clsDbLayer::ExecuteNative(const QString &SQL, const QVariantList &Values, const QString &Objekt,
                               const QString &Routine)
{
    return execute(SQL, Values, Objekt, Routine, SQL);
}

bool clsDbLayer::ExecuteNative(const DBStatement &Statement, const QVariantList &Values, const QString &Objekt,
                               const QString &Routine)
{
    return execute(Statement.SQL(), Statement.key(), Values, Objekt, Routine, Statement.SQL());
}

bool clsDbLayer::ExecuteNative(const DBStatement &Statement, const DBBoundValues &Values, const QString &Objekt,
                               const QString &Routine)
{
    return execute(Statement.SQL(), Statement.key(), Values, Objekt, Routine, Statement.SQL());
}

DBRecordsetPtr clsDbLayer::OpenNative(const QString &SQL, const QVariantList &Values, const QString &Objekt,
                                      const QString &Routine)
{
    return query(SQL, Values, Objekt, Routine, SQL);
}

// The same, reported under the caller's class and routine.

DBRecordsetPtr clsDbLayer::OpenRecordset(const QString &SQL, const QVariantList &Values, platform::CallSite where)
{
    return OpenRecordset(SQL, Values, where.objekt(), where.routine());
}

DBRecordsetPtr clsDbLayer::OpenRecordset(const QString &SQL, const QVariantList &Values, int Typ,
                                         platform::CallSite where)
{
    return OpenRecordset(SQL, Values, where.objekt(), where.routine(), Typ);
}

bool clsDbLayer::ReadRows(const QString &SQL, const QVariantList &Values,
                          const std::function<bool(DBRecordset &row)> &eachRow, platform::CallSite where)
{
    return ReadRows(SQL, Values, where.objekt(), where.routine(), eachRow);
}

bool clsDbLayer::ReadRows(const QString &SQL, const QVariantList &Values,
                          const std::function<bool(const DBRow &row)> &eachRow, platform::CallSite where)
{
    return ReadRows(SQL, Values, where.objekt(), where.routine(), eachRow);
}

bool clsDbLayer::ReadRowsNative(const QString &SQL, const QVariantList &Values,
                                const std::function<bool(const DBRow &row)> &eachRow, platform::CallSite where)
{
    return ReadRowsNative(SQL, Values, where.objekt(), where.routine(), eachRow);
}

bool clsDbLayer::ExecuteSQL(const QString &SQL, const QVariantList &Values, platform::CallSite where)
{
    return ExecuteSQL(SQL, Values, where.objekt(), where.routine());
}

bool clsDbLayer::ExecuteNative(const QString &SQL, const QVariantList &Values, platform::CallSite where)
{
    return ExecuteNative(SQL, Values, where.objekt(), where.routine());
}

bool clsDbLayer::ExecuteNative(const DBStatement &Statement, const QVariantList &Values, platform::CallSite where)
{
    return ExecuteNative(Statement, Values, where.objekt(), where.routine());
}

bool clsDbLayer::ExecuteNative(const DBStatement &Statement, const DBBoundValues &Values, platform::CallSite where)
{
    return ExecuteNative(Statement, Values, where.objekt(), where.routine());
}

DBRecordsetPtr clsDbLayer::OpenNative(const QString &SQL, const QVariantList &Values, platform::CallSite where)
{
    return OpenNative(SQL, Values, where.objekt(), where.routine());
}

bool clsDbLayer::BeginTrans()
{
    return beginTrans(layerObject, QStringLiteral("BeginTrans"));
}

bool clsDbLayer::CommitTrans()
{
    return commitTrans(layerObject, QStringLiteral("CommitTrans"));
}

bool clsDbLayer::RollbackTrans()
{
    return rollbackTrans(layerObject, QStringLiteral("RollbackTrans"));
}

bool clsDbLayer::beginTrans(const QString &Objekt, const QString &Routine)
{
    if (!requireOpen(Objekt, Routine))
        return false;
    // The outermost transaction takes the write lock at once, so that two users never both read and then
    // block each other's writes.
    const QString sql = m_transactionLevel == 0
                            ? (IsReadOnly() ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"))
                            : QStringLiteral("SAVEPOINT kv%1").arg(m_transactionLevel);
    if (!execute(sql, {}, Objekt, Routine, sql))
        return false;
    if (m_transactionLevel == 0 && !IsReadOnly()) {
        m_ownWrites->readPlaces(*m_db);
        if (WriteWatch *watch = writeWatch())
            watch->begun(*this, m_db->handle());
    }
    ++m_transactionLevel;
    return true;
}

bool clsDbLayer::commitTrans(const QString &Objekt, const QString &Routine)
{
    if (!requireOpen(Objekt, Routine))
        return false;
    if (m_transactionLevel == 0) {
        reportError(errTransaction, QStringLiteral("Es gibt keine Transaktion, die bestätigt werden könnte."), Objekt,
                    Routine);
        return false;
    }
    const bool outermost = m_transactionLevel == 1;
    if (outermost && !m_idBlocks->isEmpty() && !NumberCounters(*this).writeIdCounters(Objekt, Routine))
        return false;
    if (WriteWatch *watch = writeWatch(); watch && outermost && !IsReadOnly())
        watch->committing(*this, m_db->handle());
    const QString sql =
        outermost ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE kv%1").arg(m_transactionLevel - 1);
    if (!execute(sql, {}, Objekt, Routine, sql))
        return false;
    --m_transactionLevel;
    if (outermost) {
        NumberCounters(*this).forgetIdBlocks();
        m_ownWrites->forget();
        watchedWorkEnded();
        announceWritten();
    }
    endWork(true);
    return true;
}

void clsDbLayer::whenWorkEnds(std::function<void(bool committed)> ended)
{
    if (m_transactionLevel == 0) {
        ended(true);
        return;
    }
    m_workEnds.emplace_back(m_transactionLevel, std::move(ended));
}

void clsDbLayer::endWork(bool committed)
{
    // What waited on the level just ended: a commit hands it to the level around it (or runs it after the
    // outermost), a rollback runs it as not committed.
    std::vector<std::function<void(bool)>> due;
    for (auto waiting = m_workEnds.begin(); waiting != m_workEnds.end();) {
        if (waiting->first <= m_transactionLevel) {
            ++waiting;
        } else if (committed && m_transactionLevel > 0) {
            waiting->first = m_transactionLevel;
            ++waiting;
        } else {
            due.push_back(std::move(waiting->second));
            waiting = m_workEnds.erase(waiting);
        }
    }
    for (const std::function<void(bool)> &ended : due)
        ended(committed);
}

bool clsDbLayer::rollbackTrans(const QString &Objekt, const QString &Routine)
{
    if (!requireOpen(Objekt, Routine))
        return false;
    if (m_transactionLevel == 0) {
        reportError(errTransaction, QStringLiteral("Es gibt keine Transaktion, die zurückgenommen werden könnte."),
                    Objekt, Routine);
        return false;
    }
    // A failed statement can end the whole transaction in SQLite (a full disk, a lost network drive, OR ROLLBACK).
    // That failure has been reported; the callers' rollbacks, one per level, then only close their levels.
    if (sqlite3_get_autocommit(m_db->handle())) {
        --m_transactionLevel;
        NumberCounters(*this).forgetIdBlocks();
        if (m_transactionLevel == 0) {
            m_ownWrites->forget();
            watchedWorkEnded();
        }
        discardWritten();
        endWork(false);
        return true;
    }
    bool ok;
    if (m_transactionLevel == 1) {
        ok = execute(QStringLiteral("ROLLBACK"), {}, Objekt, Routine, QStringLiteral("ROLLBACK"));
        NumberCounters(*this).forgetIdBlocks();
        m_ownWrites->forget();
        watchedWorkEnded();
        discardWritten();
    } else {
        const QString name = QStringLiteral("kv%1").arg(m_transactionLevel - 1);
        ok = execute(QStringLiteral("ROLLBACK TO ") + name, {}, Objekt, Routine, name) &&
             execute(QStringLiteral("RELEASE ") + name, {}, Objekt, Routine, name);
        m_idBlocks->forgetTaken();
    }
    --m_transactionLevel;
    endWork(false);
    return ok;
}

qint32 clsDbLayer::GetNewId(const QString &TABELLE, const QString &IDField, const QString &Objekt,
                            const QString &Routine)
{
    return NumberCounters(*this).newId(TABELLE, IDField, Objekt, Routine);
}

QString clsDbLayer::NextChildKey(const QString &Table, const QString &ParentKey, qint32 ParentId, const QString &Objekt,
                                 const QString &Routine)
{
    return NumberCounters(*this).nextChildKey(Table, ParentKey, ParentId, Objekt, Routine);
}

qint64 clsDbLayer::GetNextFreeNr(const QString &Field, const QString &Table, double LowerBound, const QString &Objekt,
                                 const QString &Routine, const NumberKind &Kind)
{
    return NumberCounters(*this).nextFree({Table, Field, Kind.column, Kind.value}, LowerBound, Objekt, Routine);
}

qint64 clsDbLayer::PeekNextFreeNr(const QString &Field, const QString &Table, double LowerBound, const QString &Objekt,
                                  const QString &Routine, const NumberKind &Kind)
{
    return NumberCounters(*this).peekFree({Table, Field, Kind.column, Kind.value}, LowerBound, Objekt, Routine);
}

qint64 clsDbLayer::GetNextNr(const QString &Objekt, const QString &Routine, const QString &Field, const QString &Table,
                             const NumberKind &Kind)
{
    return NumberCounters(*this).nextHigher({Table, Field, Kind.column, Kind.value}, Objekt, Routine);
}

qint64 clsDbLayer::PeekNextNr(const QString &Objekt, const QString &Routine, const QString &Field, const QString &Table,
                              const NumberKind &Kind)
{
    return NumberCounters(*this).peekHigher({Table, Field, Kind.column, Kind.value}, Objekt, Routine);
}

bool clsDbLayer::TakeNr(const QString &Table, const QString &Field, const QString &Nr, const QString &Objekt,
                        const QString &Routine, const NumberKind &Kind)
{
    return NumberCounters(*this).take({Table, Field, Kind.column, Kind.value}, Nr, Objekt, Routine);
}

qint32 clsDbLayer::GetNewId(const QString &TABELLE, const QString &IDField, platform::CallSite where)
{
    return GetNewId(TABELLE, IDField, where.objekt(), where.routine());
}

bool clsDbLayer::TakeNr(const QString &Table, const QString &Field, const QString &Nr, platform::CallSite where)
{
    return TakeNr(Table, Field, Nr, where.objekt(), where.routine());
}

bool clsDbLayer::TakeNrs(const QString &Table, const QString &Field, const QList<qint64> &Nrs, platform::CallSite where)
{
    return TakeNrs(Table, Field, Nrs, where.objekt(), where.routine());
}

bool clsDbLayer::TakeNrs(const QString &Table, const QString &Field, const QList<qint64> &Nrs, const QString &Objekt,
                         const QString &Routine)
{
    return NumberCounters(*this).takeAll({Table, Field}, Nrs, Objekt, Routine);
}

QString clsDbLayer::SQLDate(const QDateTime &value) const
{
    return SQLNumber(conv::toJetDate(value));
}

QString clsDbLayer::SQLNumber(double value) const
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString clsDbLayer::SQLLikeLiteral(const QString &text)
{
    QString literal;
    literal.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('#') || c == QLatin1Char('[') ||
            c == QLatin1Char('%') || c == QLatin1Char('_'))
            literal += QLatin1Char('[') + c + QLatin1Char(']');
        else
            literal += c;
    }
    return literal;
}

QString clsDbLayer::SQLString(const QString &value) const
{
    QString result = value;
    result.replace(QLatin1Char('\''), QLatin1String("''"));
    return result;
}

bool clsDbLayer::View_Create(const QString &Name, const QString &SQL)
{
    const QString routine = QStringLiteral("View_Create");
    if (!requireOpen(layerObject, routine))
        return false;
    return execute(QStringLiteral("CREATE VIEW %1 AS %2").arg(TableDefs::quoted(Name), translated(SQL)->sql), {},
                   layerObject, routine, SQL);
}

bool clsDbLayer::View_Delete(const QString &Name)
{
    const QString routine = QStringLiteral("View_Delete");
    if (!requireOpen(layerObject, routine))
        return false;
    const QString sql = QStringLiteral("DROP VIEW IF EXISTS %1").arg(TableDefs::quoted(Name));
    return execute(sql, {}, layerObject, routine, sql);
}

TableDefs &clsDbLayer::tableDefs()
{
    if (!m_tableDefs)
        m_tableDefs = std::make_unique<TableDefs>(*this);
    return *m_tableDefs;
}

bool clsDbLayer::TableExists(const QString &Name)
{
    if (!m_db)
        return false;
    DBRecordset rows;
    m_db->query(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"), {Name},
                rows);
    return rows.RecordCount() > 0;
}

QString clsDbLayer::DatabaseVersion(const QString &file)
{
    const QString statement = QStringLiteral("SELECT WERT FROM PARAMETER WHERE FELD='VERSION'");
    if (file.isEmpty()) {
        if (!m_db || !TableExists(QStringLiteral("PARAMETER")))
            return QString();
        DBRecordset rows;
        m_db->query(statement, {}, rows);
        return rows.RecordCount() > 0 ? rows.Value(0).toString() : QString();
    }
    // A file that is not the layer's own may come from anywhere: read within a time limit, running nothing of
    // its schema.
    return checkDatabaseFile(platform::findPath(file), false).version;
}

bool clsDbLayer::CompactIt(const QString &path)
{
    const QString routine = QStringLiteral("CompactIt");
    const QString file = platform::findPath(path);
    const bool isFile = platform::entryAt(file) == platform::HeldFolder::Entry::File;
    if (isFile) {
        const QString tooShort = tooShortForADatabase(file);
        if (!tooShort.isEmpty()) {
            reportError(errNotADatabase, tooShort, layerObject, routine);
            return false;
        }
    }
    // VACUUM rewrites every page through a journal of its own; another user's connection would survive it, but a
    // restore could put a file in its place meanwhile, and the users must not wait for the whole file. Under this
    // layer's own hold the hold stands for it.
    DatabaseLock lock;
    // The layer's own file, opened in a folder held, is held by the path through the folder's descriptor.
    const bool ownHold = m_lock->isExclusive() &&
                         (m_lock->databaseFile() == file || (m_lock->databaseFile() == m_dbName && DBName() == file));
    if (!ownHold && isFile) {
        const DatabaseLock::Result result = lock.lockExclusive(file);
        if (result != DatabaseLock::Result::Held) {
            reportError(
                errInUse,
                exclusiveRefusal(QStringLiteral("Die Komprimierung der Datenbank %1").arg(file), result, lock, file),
                layerObject, routine);
            return false;
        }
    }
    // In a club's folder, SQLite reaches the file through its folder as held, which stays held while it works.
    platform::HeldFolder folder;
    SqliteDatabase::Outcome failure;
    const QString reachable = platform::throughHeldClub(file, folder, &failure.message);
    if (reachable.isEmpty())
        failure.code = SQLITE_CANTOPEN;
    std::unique_ptr<SqliteDatabase> db =
        reachable.isEmpty() ? nullptr : SqliteDatabase::open(reachable, false, failure);
    if (!db) {
        reportError(failure.code,
                    QStringLiteral("Die Datenbank %1 kann nicht komprimiert werden: %2").arg(file, failure.message),
                    layerObject, routine);
        return false;
    }
    // VACUUM copies what it can read: a damaged database would come out of it smaller and looking sound. Indexes
    // built under another German order look damaged to the check; they are rebuilt in the check's transaction,
    // which a damaged file leaves without a trace.
    SqliteDatabase::Outcome checked = db->execute(QStringLiteral("BEGIN IMMEDIATE"), {});
    if (checked.ok && !indexedUnderTodaysOrder(*db)) {
        for (const auto &[sql, values] : reindexStatements()) {
            if (checked.ok)
                checked = db->execute(sql, values);
        }
    }
    if (checked.ok)
        checked = db->checkIntegrity();
    db->execute(checked.ok ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"), {});
    if (!checked.ok) {
        reportError(
            errNotADatabase,
            QStringLiteral("Die Datenbank %1 ist beschädigt und wird nicht komprimiert: %2").arg(file, checked.message),
            layerObject, routine);
        return false;
    }
    const SqliteDatabase::Outcome outcome = db->execute(QStringLiteral("VACUUM"), {});
    if (!outcome.ok) {
        reportError(outcome.code,
                    QStringLiteral("Die Datenbank %1 kann nicht komprimiert werden: %2").arg(file, outcome.message),
                    layerObject, routine);
        return false;
    }
    return true;
}

bool clsDbLayer::CheckIntegrity(const QString &Objekt, const QString &Routine)
{
    if (!requireOpen(Objekt, Routine))
        return false;
    const SqliteDatabase::Outcome outcome = m_db->checkIntegrity();
    if (!outcome.ok) {
        reportError(errNotADatabase,
                    QStringLiteral("Die Datenbank %1 ist beschädigt: %2").arg(m_dbName, outcome.message), Objekt,
                    Routine);
        return false;
    }
    return true;
}

bool clsDbLayer::BackupTo(const QString &targetFile, const QString &Objekt, const QString &Routine)
{
    // The target's folder as it stands: the folder of a file the layer opened in a folder held, through its
    // descriptor.
    const QString target = platform::fromWindowsPath(targetFile);
    const QFileInfo named(target);
    platform::HeldFolder folder;
    QString failure;
    if (!platform::holdFolder(named.path(), named.path(), &failure, &folder)) {
        reportError(errNotADatabase,
                    QStringLiteral("Die Sicherung nach %1 ist fehlgeschlagen: %2").arg(Shown(target), failure), Objekt,
                    Routine);
        return false;
    }
    return backupInto(folder, named.fileName(), Objekt, Routine);
}

bool clsDbLayer::BackupTo(const platform::HeldFolder &folder, const QString &name, const QString &Objekt,
                          const QString &Routine)
{
    return backupInto(folder, name, Objekt, Routine);
}

bool clsDbLayer::backupInto(const platform::HeldFolder &folder, const QString &name, const QString &Objekt,
                            const QString &Routine)
{
    const QString shown = Shown(QDir::toNativeSeparators(folder.filePath(name)));
    if (!requireOpen(Objekt, Routine))
        return false;
    // Through a connection that is writing, SQLite would copy what is not yet committed, or refuse for good.
    if (m_transactionLevel > 0 || !sqlite3_get_autocommit(m_db->handle())) {
        reportError(
            errTransaction,
            QStringLiteral("Die Sicherung nach %1 ist während einer offenen Transaktion nicht möglich.").arg(shown),
            Objekt, Routine);
        return false;
    }
    // What an interrupted copy left goes first. The copy is then made as a new file: whatever is put at its name
    // meanwhile (a link to another user's file included) refuses the backup instead of being written into. SQLite
    // makes it through the folder's descriptor: the folder held, whatever lies at its path now.
    const QString temporaryName = name + QStringLiteral(".tmp");
    const QString temporary = folder.throughDescriptor(temporaryName);
    folder.removeFile(temporaryName);
    const auto fail = [&](const QString &reason) {
        folder.removeFile(temporaryName);
        reportError(errNotADatabase, QStringLiteral("Die Sicherung nach %1 ist fehlgeschlagen: %2").arg(shown, reason),
                    Objekt, Routine);
        return false;
    };
    {
        SqliteDatabase::Outcome failure;
        std::unique_ptr<SqliteDatabase> copy = SqliteDatabase::create(temporary, failure);
        if (!copy)
            return fail(failure.message);
        // The backup API copies a consistent state of the database, also while other users write to it.
        sqlite3_backup *backup = sqlite3_backup_init(copy->handle(), "main", m_db->handle(), "main");
        if (!backup)
            return fail(QString::fromUtf8(sqlite3_errmsg(copy->handle())));
        // Each step waits the busy timeout for other users; a lock held longer than a few of them ends the backup.
        int rc;
        int attempts = 0;
        while (((rc = sqlite3_backup_step(backup, -1)) == SQLITE_BUSY || rc == SQLITE_LOCKED) &&
               ++attempts < backupAttempts)
            sqlite3_sleep(50);
        sqlite3_backup_finish(backup);
        waitforothers::ended();
        if (rc != SQLITE_DONE)
            return fail(QString::fromUtf8(sqlite3_errstr(rc)));
        // The full check of the copy is that of the database: the copy holds its pages as they are.
        const SqliteDatabase::Outcome verified = copy->checkIntegrity();
        if (!verified.ok)
            return fail(QStringLiteral("Die Kopie ist nicht in Ordnung: %1").arg(verified.message));
    }
    // One rename replaces an older copy, so that a complete copy is under the target's name at every moment.
    QString notRenamed;
    if (!platform::replaceByRename(temporary, folder.throughDescriptor(name), &notRenamed))
        return fail(notRenamed);
    return true;
}
