#pragma once
// One open database of a club, reached in the Jet SQL dialect the business code is written in. The layer
// translates the statements for SQLite, binds values, nests transactions, issues keys and numbers safely across
// the processes that share a data folder, and reports every failure into the shared error collection instead of
// raising it.

#include "dblayer/DBRecordset.h"
#include "dblayer/DBStatement.h"
#include "dblayer/DBStopwatch.h"
#include "platform/CallSite.h"

#include <functional>
#include <memory>
#include <optional>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

class AttachedDatabase;
class clsErrors;
class DBRow;
class DatabaseLock;
class DDCHook;
class IdBlocks;
class OwnWrites;
namespace platform {
class HeldFolder;
}
class QObject;
class SqliteDatabase;
class TableChanges;
class TableDefs;
class WriteWatch;
struct sqlite3;
namespace jet {
struct Translation;
}

class clsDbLayer
{
public:
    clsDbLayer();
    ~clsDbLayer();
    clsDbLayer(const clsDbLayer &) = delete;
    clsDbLayer &operator=(const clsDbLayer &) = delete;

    // Settings handed over once after creation.
    bool KZDebug() const { return m_kzDebug; }
    void setKZDebug(bool value) { m_kzDebug = value; }
    bool KZLog() const { return m_kzLog; }
    void setKZLog(bool value) { m_kzLog = value; }
    QString LOGIN() const { return m_login; }
    void setLOGIN(const QString &value) { m_login = value; }
    QObject *DebugWindow() const;
    void setDebugWindow(QObject *value);
    clsErrors *Errors() const;
    void setErrors(clsErrors *value);
    // The twelve folders of the club, by the names the libraries use ("PfadVEREIN", "PfadDASI", ...).
    QString Pfad(const QString &name) const { return m_paths.value(name.toUpper()); }
    void setPfad(const QString &name, const QString &value) { m_paths.insert(name.toUpper(), value); }

    // Opening and closing. A missing, read-only (unless ReadOnly is asked), damaged or foreign file is refused
    // with one error entry. Unless NoDDC is set, the registered schema hook brings the database into line with
    // the schema dictionary first. An open database is marked as in use (a shared lock beside the file, see
    // HoldExclusively); while another user replaces the file, opening waits up to ReplacementWait and is then
    // refused.
    bool OpenIt(const QString &Database, bool ReadOnly = false, bool NoDDC = false);
    // The same for the file `Name` in the folder held as `Folder` (HeldFolder.h): the layer holds the folder too, as
    // long as the file is open or held, and SQLite reaches the file, its journal and its lock beside it through the
    // folder's descriptor. A folder renamed away meanwhile and a link put in its place take nothing; messages name
    // the file by the folder's path (DBName).
    bool OpenIt(const platform::HeldFolder &Folder, const QString &Name, bool ReadOnly = false, bool NoDDC = false);
    void CloseIt();
    // Whole-file work on the open database (a restore that puts another file in its place): holds the file for
    // this layer alone, without waiting. Refused while any other connection, in this process or another, has the
    // file open; `reason` then says so in a sentence that begins with `Action` ("Die Datenrücksicherung"), for the
    // caller to show. Nothing changes when it is refused. While it is held, CloseIt keeps the hold, OpenIt of the
    // same file opens it under the hold, and other users' opens wait. Refused inside a transaction. `othersWork`,
    // when given, says whether it was refused because others have the file open (a condition the user can end by
    // having them close the club) rather than for a failure.
    bool HoldExclusively(const QString &Action, QString *reason, bool *othersWork = nullptr);
    // The same hold taken on a file before it is opened, which may be missing or not open at all (a fiscal year's
    // file a restore puts back, perhaps damaged): refused, the file untouched, while any other connection has it open
    // or holds it, also when that connection's own opening would wait for it. The layer must have nothing open. OpenIt
    // of the file then opens it under the hold.
    bool HoldFileExclusively(const QString &Database, const QString &Action, QString *reason);
    // The same for the file `Name` in the folder held as `Folder`, which OpenIt then opens there.
    bool HoldFileExclusively(const platform::HeldFolder &Folder, const QString &Name, const QString &Action,
                             QString *reason);
    // Ends the hold: the open database is in shared use again, a closed one is free.
    void ReleaseExclusively();
    bool HoldsExclusively() const;
    // How long an open waits for another user's whole-file work before it is refused (milliseconds).
    static int ReplacementWait();
    static void setReplacementWait(int milliseconds);
    bool IsOpen() const;
    bool IsReadOnly() const;
    // The open database's full path, by the path of the folder held where it was opened in one (for messages, and
    // for another program or connection that opens it by its path).
    QString DBName() const { return Shown(m_dbName); }
    QString Databasename() const; // file name
    // The path this layer reaches the open database by: through the descriptor of the folder held where it was
    // opened in one, valid while this layer has it open or held. Files beside it (a safety copy), and this layer's
    // own opening of it again, go by it.
    QString DBFile() const { return m_dbName; }
    // A path beside the open database (DBFile's folder followed by a name) as messages name it.
    QString Shown(const QString &path) const;
    bool DDCAusfuehren() const { return m_ddcAusfuehren; }
    // Brings the query planner's statistics up to date where SQLite finds them missing or outgrown for the tables
    // this connection read, as after a bulk change of many rows (a club database, outside a transaction). It waits
    // only a moment for other users and leaves a busy file for a later time; nothing is reported. Closing the club
    // does the same, and an upgrade gathers them for every table.
    void RefreshStatistics();
    // A new, empty database file; refused when anything lies at the name already (a file, or a link to one or to
    // nothing), also when it is put there while the file is being made. Every database file the layer makes is
    // made this way (SqliteDatabase::create), and it opens no file for writing through a link at its name.
    bool CreateDatabase(const QString &Database, const QString &Objekt, const QString &Routine);

    // Statements in Jet SQL. Values from users or files are bound to "?" placeholders, never pasted.
    //
    // A failure is reported under a class and routine (Objekt, Routine), as the error log names them. A call that
    // names none reports under its caller's (platform::CallSite: the source file's name and the calling function's);
    // a call made for another class or routine than its caller's own names them.
    DBRecordsetPtr OpenRecordset(const QString &SQL, const QString &Objekt, const QString &Routine,
                                 int Typ = dbOpenForwardOnly);
    DBRecordsetPtr OpenRecordset(const QString &SQL, const QVariantList &Values, const QString &Objekt,
                                 const QString &Routine, int Typ = dbOpenForwardOnly);
    DBRecordsetPtr OpenRecordset(const QString &SQL, const QVariantList &Values = {},
                                 platform::CallSite where = platform::CallSite::here());
    DBRecordsetPtr OpenRecordset(const QString &SQL, const QVariantList &Values, int Typ,
                                 platform::CallSite where = platform::CallSite::here());
    // Reads the rows one at a time into `row` (which then holds only the current row) and calls eachRow for each;
    // for loads that take every row at once. False when the statement failed (reported).
    bool ReadRows(const QString &SQL, const QVariantList &Values, const QString &Objekt, const QString &Routine,
                  const std::function<bool(DBRecordset &row)> &eachRow);
    // The same without a record set: `row` reads the current row in place, for loads that convert only the columns
    // they keep.
    bool ReadRows(const QString &SQL, const QVariantList &Values, const QString &Objekt, const QString &Routine,
                  const std::function<bool(const DBRow &row)> &eachRow);
    bool ReadRows(const QString &SQL, const QVariantList &Values, const std::function<bool(DBRecordset &row)> &eachRow,
                  platform::CallSite where = platform::CallSite::here());
    bool ReadRows(const QString &SQL, const QVariantList &Values, const std::function<bool(const DBRow &row)> &eachRow,
                  platform::CallSite where = platform::CallSite::here());
    bool ExecuteSQL(const QString &SQL, const QString &Objekt, const QString &Routine);
    bool ExecuteSQL(const QString &SQL, const QVariantList &Values, const QString &Objekt, const QString &Routine);
    bool ExecuteSQL(const QString &SQL, const QVariantList &Values = {},
                    platform::CallSite where = platform::CallSite::here());
    qint64 RecordsAffected() const { return m_recordsAffected; }
    // SQLite's own dialect, for the layer's companions (schema upgrade, counters); no Jet translation.
    bool ExecuteNative(const QString &SQL, const QVariantList &Values, const QString &Objekt, const QString &Routine);
    bool ExecuteNative(const QString &SQL, const QVariantList &Values,
                       platform::CallSite where = platform::CallSite::here());
    DBRecordsetPtr OpenNative(const QString &SQL, const QVariantList &Values, const QString &Objekt,
                              const QString &Routine);
    DBRecordsetPtr OpenNative(const QString &SQL, const QVariantList &Values,
                              platform::CallSite where = platform::CallSite::here());
    // ReadRows in SQLite's own dialect: the rows of a run's large statements, read in place.
    bool ReadRowsNative(const QString &SQL, const QVariantList &Values, const QString &Objekt, const QString &Routine,
                        const std::function<bool(const DBRow &row)> &eachRow);
    bool ReadRowsNative(const QString &SQL, const QVariantList &Values,
                        const std::function<bool(const DBRow &row)> &eachRow,
                        platform::CallSite where = platform::CallSite::here());
    // A native statement made once and run for many rows (the pattern's INSERT of a table): kept prepared, and
    // neither translated nor hashed per run.
    bool ExecuteNative(const DBStatement &Statement, const QVariantList &Values, const QString &Objekt,
                       const QString &Routine);
    bool ExecuteNative(const DBStatement &Statement, const QVariantList &Values,
                       platform::CallSite where = platform::CallSite::here());
    // The same with the values read where their owner holds them (the row of an item being saved).
    bool ExecuteNative(const DBStatement &Statement, const DBBoundValues &Values, const QString &Objekt,
                       const QString &Routine);
    bool ExecuteNative(const DBStatement &Statement, const DBBoundValues &Values,
                       platform::CallSite where = platform::CallSite::here());

    // Transactions nest: the outermost one takes the write lock at once, inner ones are savepoints. With another
    // database's file joined (AttachedDatabase) the outermost one takes the write lock of both files and commits
    // them as one.
    bool BeginTrans();
    bool CommitTrans();
    bool RollbackTrans();
    int TransactionLevel() const { return m_transactionLevel; }
    // What lies outside the database and must follow the work open now (a file a delete put aside goes once the
    // delete stands, and takes its name again when it does not): `ended` runs once, with true after the outermost
    // commit, with false when the level open now is rolled back, and at once with true outside a transaction.
    void whenWorkEnds(std::function<void(bool committed)> ended);
    // The tables that committed work of this connection wrote: after the outermost commit, or after a statement
    // outside a transaction, every listener hears their names (upper case). A rollback announces nothing. Listening
    // lasts as long as the returned handle, which may outlive the layer. A listener hears of the change while the
    // writer still runs: one that reads again should do so once control is back in the event loop.
    using TablesChanged = std::function<void(const QSet<QString> &tables)>;
    std::shared_ptr<void> watchTables(TablesChanged listener);
    // What a row held before the open write transaction first changed it: its count of updates and its time of
    // change (a Jet date; none when it had none). The write lock is held from the transaction's beginning, so this is
    // what the row held when the work began: a step of the work that read the row before takes every change since
    // for the work's own, not another user's. None when the transaction has not changed the row (or its table keeps
    // no count), and outside a transaction.
    struct RowBefore
    {
        qint64 version = 0;
        std::optional<double> stamp;
    };
    std::optional<RowBefore> rowBeforeOwnWrites(const QString &table, qint64 id) const;

    // The rows this connection deleted while the database is open, each named by its table, a column and the value
    // there ("ADRESSEN.ADR_INR=42"): a window that finds such a row gone tells its user that it was deleted, not
    // that another user deleted it.
    void noteDeletedHere(const QString &row) { m_deletedHere.insert(row); }
    bool deletedHere(const QString &row) const { return m_deletedHere.contains(row); }

    // Keys and numbers, unique across the processes that share the database. Inside the caller's transaction new
    // keys cost no statement after the first of a table; the counter is written when the transaction commits.
    qint32 GetNewId(const QString &TABELLE, const QString &IDField, const QString &Objekt, const QString &Routine);
    qint32 GetNewId(const QString &TABELLE, const QString &IDField,
                    platform::CallSite where = platform::CallSite::here());
    // The rows of one kind of a table whose kinds number their rows each on their own (STAMM1: departments "A" and
    // dues keys "B" in its column ART): `column` holds `value`. Without one a number counts in the whole table.
    struct NumberKind
    {
        QString column;
        QString value;
    };
    // The smallest number from max(1, LowerBound) on that no row (of the kind) holds and nobody took; -99: no bound.
    qint64 GetNextFreeNr(const QString &Field, const QString &Table, double LowerBound,
                         const QString &Objekt = QString(), const QString &Routine = QString(),
                         const NumberKind &Kind = {});
    // The number GetNextFreeNr would issue now, read without issuing or reserving it, for a form to propose before
    // its save takes the number typed; another user may take it meanwhile. 0 when it could not be read (reported).
    qint64 PeekNextFreeNr(const QString &Field, const QString &Table, double LowerBound,
                          const QString &Objekt = QString(), const QString &Routine = QString(),
                          const NumberKind &Kind = {});
    // One more than the highest number (of the kind) issued or held.
    qint64 GetNextNr(const QString &Objekt, const QString &Routine, const QString &Field, const QString &Table,
                     const NumberKind &Kind = {});
    // The number GetNextNr would issue now, read without issuing it, for a form to show before its save draws the
    // number; another user may take it meanwhile. 0 when it could not be read (reported).
    qint64 PeekNextNr(const QString &Objekt, const QString &Routine, const QString &Field, const QString &Table,
                      const NumberKind &Kind = {});
    // Records a number chosen by the user as taken (among the rows of the kind).
    bool TakeNr(const QString &Table, const QString &Field, const QString &Nr, const QString &Objekt,
                const QString &Routine, const NumberKind &Kind = {});
    bool TakeNr(const QString &Table, const QString &Field, const QString &Nr,
                platform::CallSite where = platform::CallSite::here());
    // TakeNr for each of many numbers, as a run saves many rows: inside the caller's transaction the new
    // reservations are written by a few statements instead of one each.
    bool TakeNrs(const QString &Table, const QString &Field, const QList<qint64> &Nrs, const QString &Objekt,
                 const QString &Routine);
    bool TakeNrs(const QString &Table, const QString &Field, const QList<qint64> &Nrs,
                 platform::CallSite where = platform::CallSite::here());
    // The dotted key of a new child of the row parentId of a tree table (folders, account groups, rubrics): the
    // parent's key, "." and the next number of the parent's counter KEYZAEHLER, which only grows. A parent without
    // a row gives parentKey + ".1"; a failed step gives parentKey itself (reported), which callers take as failure.
    QString NextChildKey(const QString &Table, const QString &ParentKey, qint32 ParentId, const QString &Objekt,
                         const QString &Routine);

    // Parts of SQL text. A date's text is its serial number, which the database reads back as a date whether the
    // caller puts it between "#" or between apostrophes.
    QString SQLWildcard() const { return QStringLiteral("*"); }
    QString SQLDateDelimiter() const { return QStringLiteral("#"); }
    QString SQLDate(const QDateTime &value) const;
    QString SQLNumber(double value) const;
    QString MakeDBBetrag(double value) const { return SQLNumber(value); }
    QString SQLString(const QString &value) const; // apostrophes doubled, for a text between apostrophes
    // A typed text inside a LIKE pattern: the wildcards in it match only themselves ("[alt]" finds "[alt]").
    static QString SQLLikeLiteral(const QString &text);

    // Saved queries.
    bool View_Create(const QString &Name, const QString &SQL);
    bool View_Delete(const QString &Name);

    // The database's structure, for the schema upgrade.
    TableDefs &tableDefs();
    bool TableExists(const QString &Name);

    // The schema version a database file carries (row "VERSION" of PARAMETER), "" when none can be read; without
    // a file name, that of the open database.
    QString DatabaseVersion(const QString &file = QString());
    // Rewrites a database file into its smallest form. Refused while any other connection, in this process or
    // another, has it open.
    bool CompactIt(const QString &path);
    // A consistent copy of the open database (also while other users work in it), verified before it counts. It is
    // made as a new file beside the target (never through a link put there) and renamed over the target.
    bool BackupTo(const QString &targetFile, const QString &Objekt, const QString &Routine);
    // The same as the file `name` in the folder held as `folder` (HeldFolder.h), whatever lies at its path now.
    bool BackupTo(const platform::HeldFolder &folder, const QString &name, const QString &Objekt,
                  const QString &Routine);
    // SQLite's integrity check of the open database; a failure is reported with Objekt and Routine.
    bool CheckIntegrity(const QString &Objekt, const QString &Routine);

    DBStopwatch &Stopwatch() { return m_stopwatch; }

    // The schema library's upgrade, run by OpenIt unless NoDDC is set; held in a platform::HookRegistry. Setting it
    // hands back the one installed before.
    static DDCHook *setSchemaHook(DDCHook *hook);
    static DDCHook *schemaHook();
    // The tests' watch over what SQLite is told to write (WriteWatch.h), held in a platform::HookRegistry; a
    // connection opened while one is installed tells it every row it writes. Setting it hands back the one before.
    static WriteWatch *setWriteWatch(WriteWatch *watch);
    static WriteWatch *writeWatch();

    // What a statement refused by a unique index reports. The caller that knows the row names the message for the
    // index's fields (the table and the fields as SQLite names them); "" leaves the layer's own message. Named for
    // the time of one save, so that a second row never reaches the table and the user reads the program's words
    // rather than SQLite's; the innermost scope counts.
    // Every save names one, so it is a plain interface the scope points at, never copied.
    class UniqueMessage
    {
    public:
        virtual QString uniqueMessage(const QString &table, const QStringList &fields) const = 0;

    protected:
        ~UniqueMessage() = default;
    };
    class UniqueMessageScope
    {
    public:
        // `message` must outlive the scope.
        UniqueMessageScope(clsDbLayer *layer, const UniqueMessage &message);
        ~UniqueMessageScope();
        UniqueMessageScope(const UniqueMessageScope &) = delete;
        UniqueMessageScope &operator=(const UniqueMessageScope &) = delete;

    private:
        clsDbLayer *m_layer;
        const UniqueMessage *m_previous = nullptr;
    };

    // Whether a failure the layer reported under that number is another user's or program's hold on the file that
    // outlasted the wait (SQLite's "busy" and "locked"), as opposed to a fault of the work or the file.
    static bool HeldByOthers(qint32 number);
    // Whether another user or program holds the file now (reading or writing it), so that this layer could not
    // write it without waiting; asked without waiting, outside a transaction only. False when it cannot be told. A
    // step that failed on a held file names the file this way (fibu::filesInUse).
    bool HeldByOthersNow();

    // Reports a failure into the shared error collection (and its log).
    void reportError(qint32 number, const QString &description, const QString &Objekt, const QString &Routine,
                     const QString &Zusatz = QString()) const;

    SqliteDatabase *database() const { return m_db.get(); }

private:
    DBRecordsetPtr query(const QString &sqliteSql, const QVariantList &values, const QString &Objekt,
                         const QString &Routine, const QString &originalSql, const jet::Translation *jet = nullptr);
    bool execute(const QString &sqliteSql, const QVariantList &values, const QString &Objekt, const QString &Routine,
                 const QString &originalSql);
    bool execute(const QString &sqliteSql, size_t key, const QVariantList &values, const QString &Objekt,
                 const QString &Routine, const QString &originalSql);
    bool execute(const QString &sqliteSql, size_t key, const DBBoundValues &values, const QString &Objekt,
                 const QString &Routine, const QString &originalSql);
    std::shared_ptr<const jet::Translation> translated(const QString &jetSql);
    void reportStatementFailure(int code, const QString &message, const QString &Objekt, const QString &Routine,
                                const QString &originalSql) const;
    bool requireOpen(const QString &Objekt, const QString &Routine) const;
    // BackupTo into the file `name` of the folder held as `folder`.
    bool backupInto(const platform::HeldFolder &folder, const QString &name, const QString &Objekt,
                    const QString &Routine);
    // The file at `path` opened as OpenIt says; the layer is closed.
    bool openFile(const QString &path, bool ReadOnly, bool NoDDC);
    // The folder the layer holds from now on: the same as it holds already (for a file held exclusively), or `folder`
    // held once more; nullptr for none.
    void holdFolder(const platform::HeldFolder *folder);
    // With `damage`, the full check runs as well (before the reindex commits); its finding lands there.
    bool bringSortOrderUpToDate(const QString &Objekt, const QString &Routine, QString *damage = nullptr);
    // The transaction steps, with failures reported under the names of the caller they are done for (through
    // DBTransaction).
    bool beginTrans(const QString &Objekt, const QString &Routine);
    bool commitTrans(const QString &Objekt, const QString &Routine);
    bool rollbackTrans(const QString &Objekt, const QString &Routine);
    // The tables committed work wrote, told to this layer's listeners and to the joined partner's for its file; or
    // forgotten after a rollback.
    void announceWritten();
    void discardWritten();
    // Runs what waited on the level just ended (whenWorkEnds).
    void endWork(bool committed);

    // The folder the database was opened or held in (OpenIt, HoldFileExclusively); it outlives the connection and the
    // hold, whose paths go through its descriptor.
    std::unique_ptr<platform::HeldFolder> m_folder;
    std::unique_ptr<SqliteDatabase> m_db;
    // Marks the open database as in use; held exclusively for whole-file work, also while the database is closed.
    std::unique_ptr<DatabaseLock> m_lock;
    std::unique_ptr<TableDefs> m_tableDefs;
    QString m_dbName;
    bool m_kzDebug = false;
    bool m_kzLog = false;
    QString m_login;
    QHash<QString, QString> m_paths;
    QPointer<QObject> m_debugWindow;
    QPointer<clsErrors> m_errors;
    const UniqueMessage *m_uniqueMessage = nullptr;
    bool m_ddcAusfuehren = false;
    // A club opened for writing through its schema check keeps the query planner's statistics current as it closes.
    bool m_keepsStatistics = false;
    qint64 m_recordsAffected = 0;
    int m_transactionLevel = 0;
    // whenWorkEnds: each with the level it waits on.
    std::vector<std::pair<int, std::function<void(bool)>>> m_workEnds;
    DBStopwatch m_stopwatch;
    QHash<QString, std::shared_ptr<const jet::Translation>> m_translations;
    // The highest key or number handed out per "TABLE.FIELD" while this database is open. The counter row goes
    // back with a rollback of the caller's transaction; what was handed out before is never handed out again.
    QHash<QString, qint64> m_issued;
    // Columns the counters found in the database ("TABLE.FIELD" folded); columns are not dropped while it is open.
    // Also the reservations table found counting in whole numbers.
    QSet<QString> m_knownColumns;
    // noteDeletedHere.
    QSet<QString> m_deletedHere;
    // The keys drawn in the open write transaction.
    std::unique_ptr<IdBlocks> m_idBlocks;
    std::unique_ptr<TableChanges> m_changes;
    // The rows the open write transaction changed, with what each held before.
    std::unique_ptr<OwnWrites> m_ownWrites;
    // The layer whose file is joined to this connection (AttachedDatabase); its rows written here are its changes.
    clsDbLayer *m_partner = nullptr;
    // SQLite's update hook: every row written, for the key blocks and the changed tables.
    static void rowChanged(void *layer, int operation, const char *database, const char *table, long long rowid);
    // SQLite's pre-update hook: a row about to be changed, for the transaction's own writes.
    static void rowAboutToChange(void *layer, sqlite3 *db, int operation, const char *database, const char *table,
                                 long long rowid, long long newRowid);
    // For a write watch: the class and routine of the statement being run through `execute`, and whether the
    // database is being opened.
    const QString *m_runFor[2] = {nullptr, nullptr};
    bool m_opening = false;
    // Tells the write watch, where one is installed, that the outermost transaction has ended.
    void watchedWorkEnded();

    friend class AttachedDatabase;
    friend class DBTransaction;
    friend class NumberCounters;
    friend class TableDefs;
};
