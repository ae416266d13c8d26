#include "SqliteDatabase.h"

#include "dblayer/DBRecordset.h"
#include "dblayer/DBRow.h"
#include "jet/GermanCollation.h"
#include "jet/JetFunctions.h"
#include "platform/BasicConversions.h"
#include "platform/PlacedValue.h"
#include "platform/PrivateFiles.h"
#include "platform/ReadFiles.h"
#include "WaitForOthers.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>
#include <sys/stat.h>
#include <utility>

namespace {

// Other users of the shared folder may hold the database for a moment; wait this long before giving up.
constexpr int busyTimeoutMs = 15000;
constexpr size_t statementCacheSize = 128;

using ColumnKind = DBRow::Kind;

ColumnKind kindOfDeclaration(const char *declared)
{
    if (!declared)
        return ColumnKind::Any;
    const QByteArray type = QByteArray(declared).toUpper();
    if (type.startsWith("DATE") || type.startsWith("TIME"))
        return ColumnKind::Date;
    if (type.startsWith("BIT") || type.startsWith("BOOL") || type.startsWith("YESNO"))
        return ColumnKind::Boolean;
    if (type.startsWith("BYTE") || type.startsWith("SHORT") || (type.startsWith("LONG") && !type.contains("TEXT")) ||
        type.contains("INT") || type.startsWith("COUNTER"))
        return ColumnKind::Integer;
    if (type.startsWith("DOUBLE") || type.startsWith("SINGLE") || type.startsWith("CURRENCY") ||
        type.startsWith("REAL") || type.startsWith("FLOAT") || type.startsWith("NUMERIC") || type.startsWith("DECIMAL"))
        return ColumnKind::Double;
    if (type.contains("TEXT") || type.contains("CHAR") || type.contains("MEMO") || type.contains("CLOB"))
        return ColumnKind::Text;
    return ColumnKind::Any;
}

void placeInteger(QVariant &slot, sqlite3_int64 value)
{
    if (value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max())
        variants::place(slot, qint32(value));
    else
        variants::place(slot, qint64(value));
}

// The most characters a text of a column may hold: the length of a table's text field as declared ("TEXT(50)"),
// else that of a memo.
qsizetype textLimitOfDeclaration(const char *declared)
{
    if (!declared)
        return DBRow::longestMemo;
    const QByteArray type = QByteArray(declared).trimmed().toUpper();
    for (const char *text : {"TEXT", "VARCHAR", "CHAR"}) {
        if (!type.startsWith(text))
            continue;
        const QByteArray rest = type.mid(qsizetype(std::strlen(text))).trimmed();
        const qsizetype close = rest.indexOf(')');
        bool ok = false;
        const qsizetype length =
            rest.startsWith('(') && close > 0 ? rest.mid(1, close - 1).trimmed().toLongLong(&ok) : 0;
        if (ok && length > 0)
            return std::min(length, DBRow::longestMemo);
    }
    return DBRow::longestMemo;
}

// The text cut to `limit` characters, ending with the mark that says so (when the limit leaves room for more than
// the mark). Only the bytes that can hold the characters kept are decoded.
QString cutText(const char *text, qsizetype bytes, qsizetype limit)
{
    // A character takes at most three bytes of UTF-8 per UTF-16 unit.
    QString cut = QString::fromUtf8(text, std::min(bytes, 3 * limit + 3));
    if (cut.size() <= limit && bytes <= 3 * limit + 3)
        return cut;
    const QString mark = DBRow::cutMark();
    const qsizetype kept = limit > 2 * mark.size() ? limit - mark.size() : limit;
    cut.truncate(kept);
    if (!cut.isEmpty() && cut.back().isHighSurrogate())
        cut.chop(1);
    return kept < limit ? cut + mark : cut;
}

// A column of the current row is fetched once and its value read from what SQLite hands out, instead of asking
// the statement again (with its checks and locks) for the type and then for the value. The value SQLite hands out
// this way is safe only while one thread uses the connection, as every connection here is used. A text is held to
// `limit` characters.
QString textOf(sqlite3_value *value, qsizetype limit)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    const qsizetype bytes = sqlite3_value_bytes(value);
    // Every character takes one byte at least: no more bytes than the limit are no more characters.
    return bytes <= limit ? QString::fromUtf8(text, bytes) : cutText(text, bytes, limit);
}

void placeColumnValue(sqlite3_stmt *stmt, int column, ColumnKind kind, qsizetype textLimit, QVariant &slot)
{
    sqlite3_value *value = sqlite3_column_value(stmt, column);
    const int storage = sqlite3_value_type(value);
    if (storage == SQLITE_NULL) {
        variants::clear(slot);
        return;
    }
    const bool number = storage == SQLITE_INTEGER || storage == SQLITE_FLOAT;
    switch (kind) {
    case ColumnKind::Date:
        if (number)
            return variants::place(slot, conv::fromJetDate(sqlite3_value_double(value)));
        break;
    case ColumnKind::Boolean:
        if (number)
            return variants::place(slot, sqlite3_value_double(value) != 0.0);
        break;
    case ColumnKind::Integer:
        if (storage == SQLITE_INTEGER)
            return placeInteger(slot, sqlite3_value_int64(value));
        break;
    case ColumnKind::Double:
        if (number)
            return variants::place(slot, sqlite3_value_double(value));
        break;
    case ColumnKind::Text:
        if (storage == SQLITE_TEXT)
            return variants::place(slot, textOf(value, textLimit));
        // Bytes written into a text field stay bytes, held to as many as the field holds characters.
        if (storage == SQLITE_BLOB)
            return variants::place(slot, QByteArray(static_cast<const char *>(sqlite3_value_blob(value)),
                                                    std::min<qsizetype>(sqlite3_value_bytes(value), textLimit)));
        break;
    case ColumnKind::Any:
        break;
    }
    switch (storage) {
    case SQLITE_INTEGER:
        return placeInteger(slot, sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return variants::place(slot, sqlite3_value_double(value));
    case SQLITE_TEXT:
        return variants::place(slot, textOf(value, textLimit));
    default:
        return variants::place(
            slot, QByteArray(static_cast<const char *>(sqlite3_value_blob(value)), sqlite3_value_bytes(value)));
    }
}

enum class Journal { None, Hot, NoRegularFile };

QString journalPath(sqlite3 *db)
{
    const char *name = sqlite3_filename_journal(sqlite3_db_filename(db, "main"));
    return name ? QString::fromUtf8(name) : QString();
}

// A journal is hot when no connection holds the write lock that every writer takes before it makes one: its
// writer ended without committing or rolling back. This is SQLite's own test, made before the first read rolls the
// journal back, so that it works for users in other processes as well as in this one. A writer that finishes between
// the two looks leaves no journal; one that starts in between makes the answer "hot" for nothing, which costs one
// full check and nothing else. A pipe or device at the journal's name is no journal: SQLite would wait at it for a
// writer that never comes, so the database is not opened at all.
Journal journalOf(sqlite3 *db)
{
    const QString path = journalPath(db);
    if (path.isEmpty())
        return Journal::None;
    QByteArray head;
    const platform::ReadOpening opened = platform::readFileHead(path, 1, head);
    if (opened == platform::ReadOpening::NoRegularFile)
        return Journal::NoRegularFile;
    // An empty journal or one whose header was zeroed holds nothing to roll back.
    if (opened != platform::ReadOpening::Opened || head.isEmpty() || head.at(0) == 0)
        return Journal::None;
    sqlite3_file *file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
        return Journal::Hot;
    int reserved = 0;
    if (file->pMethods->xCheckReservedLock(file, &reserved) != SQLITE_OK)
        return Journal::Hot;
    return !reserved && QFileInfo::exists(path) ? Journal::Hot : Journal::None;
}

// The refusal of a database whose journal's name holds no regular file.
SqliteDatabase::Outcome journalRefusal(sqlite3 *db)
{
    SqliteDatabase::Outcome refused;
    refused.ok = false;
    refused.code = SQLITE_CANTOPEN;
    refused.message = QStringLiteral("An der Stelle ihres Journals %1 liegt keine gewöhnliche Datei (etwa eine "
                                     "benannte Pipe). Bitte löschen Sie %1.")
                          .arg(QDir::toNativeSeparators(journalPath(db)));
    return refused;
}

quint32 bigEndian32(const unsigned char *bytes)
{
    return (quint32(bytes[0]) << 24) | (quint32(bytes[1]) << 16) | (quint32(bytes[2]) << 8) | quint32(bytes[3]);
}

constexpr int lookasideSlotSize = 4096;
constexpr int lookasideSlots = 128;

// Never 0 and never handed out twice in a process, so that a shape tells its columns apart from every other's.
quint64 newRowShape()
{
    static std::atomic<quint64> last{0};
    return ++last;
}

// A connection with SQLite's extended result codes and the users' time to wait for locks; nullptr, with the reason
// in `failure`, when the file cannot be opened.
sqlite3 *openConnection(const QString &path, int flags, SqliteDatabase::Outcome &failure)
{
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        failure.ok = false;
        failure.code = rc;
        failure.extendedCode = db ? sqlite3_extended_errcode(db) : rc;
        failure.message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    return db;
}

// The database file a connection of this thread is making. SQLite opens every file without following a link at its
// name, but with O_CREAT alone it takes a file someone put there for the new one; while the new file's connection
// opens, the one system call SQLite opens its files with adds O_EXCL for exactly that name.
struct NewDatabaseFile
{
    QByteArray path;
    bool made = false;
    bool somethingThere = false; // the exclusive open found a file or a link at the name
};
thread_local NewDatabaseFile *t_newDatabaseFile = nullptr;
// The database file a connection of this thread is joining (attach): SQLite opens it with the connection's own flags,
// and so with O_CREAT where the connection may make its own file; the system call leaves that out for its name, so
// that a missing file is never made.
thread_local const QByteArray *t_joinedDatabaseFile = nullptr;
sqlite3_syscall_ptr g_systemOpen = nullptr;

// The one system call SQLite opens its files with: a new database file made exclusively, a joined one never made.
int openDatabaseFiles(const char *path, int flags, int mode)
{
    const auto systemOpen = reinterpret_cast<int (*)(const char *, int, int)>(g_systemOpen);
    if (t_joinedDatabaseFile && (flags & O_CREAT) && *t_joinedDatabaseFile == path)
        return systemOpen(path, flags & ~O_CREAT, mode);
    NewDatabaseFile *newFile = t_newDatabaseFile;
    if (!newFile || newFile->made || !(flags & O_CREAT) || newFile->path != path)
        return systemOpen(path, flags, mode);
    // With what the umask leaves of 0666, as every new file of the program (SQLite's own choice is 0644).
    const int fd = systemOpen(path, flags | O_EXCL | O_NOFOLLOW, 0666);
    newFile->made = fd >= 0;
    newFile->somethingThere = fd < 0 && (errno == EEXIST || errno == ELOOP);
    return fd;
}

sqlite3_syscall_ptr g_systemLstat = nullptr;

// Whether `path` is the process's own folder of descriptors or the path of one of its descriptors: "/proc/self",
// "/proc/self/fd", "/proc/self/fd/<n>".
bool namesOwnDescriptor(const char *path)
{
    static constexpr char self[] = "/proc/self";
    static constexpr char descriptors[] = "/proc/self/fd";
    if (std::strcmp(path, self) == 0 || std::strcmp(path, descriptors) == 0)
        return true;
    if (std::strncmp(path, descriptors, sizeof descriptors - 1) != 0 || path[sizeof descriptors - 1] != '/')
        return false;
    const char *number = path + sizeof descriptors;
    return *number != '\0' &&
           std::all_of(number, number + std::strlen(number), [](char c) { return c >= '0' && c <= '9'; });
}

// The one system call SQLite looks at each part of a path with as it makes the path whole: it follows every link it
// meets by the link's text. The path of a folder's descriptor (HeldFolder::throughDescriptor: /proc/self/fd/<n>) is
// such a link, whose text is the folder's path as it is now, where another user may put a link to a folder of the
// user's next. It is shown to SQLite as the folder it stands for, so that SQLite keeps the path through the
// descriptor, and opens the file's journal and removes it through the descriptor too.
int lookAtPathPart(const char *path, struct stat *info)
{
    if (namesOwnDescriptor(path))
        return ::stat(path, info);
    return reinterpret_cast<int (*)(const char *, struct stat *)>(g_systemLstat)(path, info);
}

// Once per process, before the first connection: SQLite's count of its memory off (it takes a lock around every
// allocation, and nothing reads it; it can only be switched off before SQLite starts), the opening of new database
// files in place, and the waits for other users' locks shown (without them a wait shows nothing). False when
// SQLite's files cannot be made exclusively; no new database is made then.
bool prepareSqlite()
{
    static const bool prepared = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        sqlite3_vfs *vfs = sqlite3_vfs_find(nullptr);
        if (!vfs || vfs->iVersion < 3 || !vfs->xGetSystemCall || !vfs->xSetSystemCall)
            return false;
        waitforothers::install(*vfs);
        g_systemLstat = vfs->xGetSystemCall(vfs, "lstat");
        if (g_systemLstat)
            vfs->xSetSystemCall(vfs, "lstat", reinterpret_cast<sqlite3_syscall_ptr>(&lookAtPathPart));
        g_systemOpen = vfs->xGetSystemCall(vfs, "open");
        return g_systemOpen &&
               vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(&openDatabaseFiles)) == SQLITE_OK;
    }();
    return prepared;
}

// The path SQLite is given for a file it writes: the folders above it as they really are, so that a link among them
// (a data folder reached through one) still works while a link at the file's own name is refused. SQLite compares
// the path it resolves with this one. A path through a folder's descriptor stays as it is (lookAtPathPart).
QString withRealFolder(const QString &path)
{
    if (path.startsWith(QLatin1String("/proc/self/fd/")))
        return path;
    const QFileInfo file(path);
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? file.absoluteFilePath() : QDir(folder).filePath(file.fileName());
}

SqliteDatabase::Outcome refusedAt(const QString &path, const QString &message)
{
    SqliteDatabase::Outcome refused;
    refused.ok = false;
    refused.code = SQLITE_CANTOPEN;
    refused.message = message.isEmpty() ? platform::linkRefusal(path) : message;
    return refused;
}

bool isLink(const QString &path)
{
    return QFileInfo(path).isSymLink();
}

} // namespace

std::unique_ptr<SqliteDatabase> SqliteDatabase::open(const QString &path, bool readOnly, Outcome &failure)
{
    prepareSqlite();
    // A reader follows a link (it writes nothing); a writer never does.
    const QString file = readOnly ? path : withRealFolder(path);
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW;
    sqlite3 *db = openConnection(file, flags, failure);
    if (!db) {
        if (!readOnly && (failure.extendedCode == SQLITE_CANTOPEN_SYMLINK || isLink(file)))
            failure = refusedAt(file, QString());
        return nullptr;
    }
    return prepared(db, readOnly, true, failure);
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::create(const QString &path, Outcome &failure)
{
    const QString file = withRealFolder(path);
    const auto somethingThere = [&] {
        return refusedAt(file, QStringLiteral("An der Stelle der neuen Datei %1 liegt schon eine Datei oder ein "
                                              "Verweis auf eine andere Datei; sie wird nicht ersetzt.")
                                   .arg(QDir::toNativeSeparators(file)));
    };
    if (!prepareSqlite()) {
        failure = refusedAt(file, QStringLiteral("SQLite kann die neue Datei %1 nicht anlegen, ohne einem Verweis an "
                                                 "ihrer Stelle zu folgen.")
                                      .arg(QDir::toNativeSeparators(file)));
        return nullptr;
    }
    NewDatabaseFile newFile{QFile::encodeName(file)};
    t_newDatabaseFile = &newFile;
    sqlite3 *db = openConnection(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, failure);
    t_newDatabaseFile = nullptr;
    if (!db) {
        // SQLite's path check refuses a link found at the name before the open, the exclusive open whatever lies there.
        if (newFile.somethingThere || failure.extendedCode == SQLITE_CANTOPEN_SYMLINK || QFileInfo::exists(file) ||
            isLink(file))
            failure = somethingThere();
        return nullptr;
    }
    // SQLite opened a file that was there (read-only, after the exclusive open was refused) or one it had open
    // already: it is not the new file.
    if (!newFile.made) {
        sqlite3_close(db);
        failure = somethingThere();
        return nullptr;
    }
    return prepared(db, false, false, failure);
}

SqliteDatabase::Outcome SqliteDatabase::attach(const QString &path, const QString &schema)
{
    // With this connection's flags: never through a link (SQLITE_OPEN_NOFOLLOW), and never made (openDatabaseFiles).
    const QByteArray file = QFile::encodeName(path);
    t_joinedDatabaseFile = &file;
    const Outcome joined = execute(QStringLiteral("ATTACH DATABASE ? AS ") + schema, {path});
    t_joinedDatabaseFile = nullptr;
    return joined;
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::prepared(sqlite3 *db, bool readOnly, bool checkJournal,
                                                         Outcome &failure)
{
    // A member row of a hundred columns is built and read in buffers of a few KiB; the connection's own small
    // allocations are too small for them, so each went to the allocator. Slots of 4 KiB take them. Debian's SQLite
    // is built without these allocations (SQLITE_OMIT_LOOKASIDE), so there the setting changes nothing and the
    // program's allocator (mimalloc) serves SQLite too.
    sqlite3_db_config(db, SQLITE_DBCONFIG_LOOKASIDE, nullptr, lookasideSlotSize, lookasideSlots);
    std::unique_ptr<SqliteDatabase> result(new SqliteDatabase(db));
    // Before any statement: the first read rolls a hot journal back and leaves no trace of it.
    const Journal journal = checkJournal ? journalOf(db) : Journal::None;
    if (journal == Journal::NoRegularFile) {
        failure = journalRefusal(db);
        return nullptr;
    }
    result->m_uncleanEnd = journal == Journal::Hot;
    if (!jet::registerFunctions(db)) {
        failure.ok = false;
        failure.code = SQLITE_ERROR;
        failure.message = QStringLiteral("Die Jet-Funktionen konnten nicht angemeldet werden.");
        return nullptr;
    }
    // Several users share one data folder, possibly on a network drive: a rollback journal, never WAL.
    if (!readOnly) {
        Outcome journal = result->execute(QStringLiteral("PRAGMA journal_mode=DELETE"), {});
        if (!journal.ok) {
            failure = journal;
            return nullptr;
        }
    }
    // A savepoint keeps the pages it changes in SQLite's statement journal, which goes to a temporary file beyond
    // 64 KiB: a bulk run of a savepoint per member wrote every changed page again through the file system.
    const Outcome temporary = result->execute(QStringLiteral("PRAGMA temp_store=MEMORY"), {});
    if (!temporary.ok) {
        failure = temporary;
        return nullptr;
    }
    return result;
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::openForeign(const QString &path, Outcome &failure)
{
    prepareSqlite();
    sqlite3 *db = openConnection(path, SQLITE_OPEN_READONLY, failure);
    if (!db)
        return nullptr;
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    std::unique_ptr<SqliteDatabase> result(new SqliteDatabase(db));
    if (journalOf(db) == Journal::NoRegularFile) {
        failure = journalRefusal(db);
        return nullptr;
    }
    if (!jet::registerGermanCollation(db)) {
        failure.ok = false;
        failure.code = SQLITE_ERROR;
        failure.message = QStringLiteral("Die deutsche Sortierung konnte nicht angemeldet werden.");
        return nullptr;
    }
    return result;
}

SqliteDatabase::~SqliteDatabase()
{
    clearStatementCache();
    sqlite3_close_v2(m_db);
}

SqliteDatabase::SqliteDatabase(sqlite3 *db) : m_db(db), m_readOnly(sqlite3_db_readonly(db, "main") == 1) {}

int SqliteDatabase::step(sqlite3_stmt *stmt)
{
    if (!sqlite3_stmt_busy(stmt))
        ++m_runsBegun;
    sqlite3_stmt *const outer = std::exchange(m_stepping, stmt);
    const int rc = sqlite3_step(stmt);
    m_stepping = outer;
    waitforothers::ended();
    return rc;
}

void SqliteDatabase::setBusyTimeout(int milliseconds)
{
    sqlite3_busy_timeout(m_db, milliseconds);
}

int SqliteDatabase::defaultBusyTimeout()
{
    return busyTimeoutMs;
}

bool SqliteDatabase::heldByOthers()
{
    if (m_readOnly || !sqlite3_get_autocommit(m_db))
        return false;
    int waitMs = busyTimeoutMs;
    sqlite3_stmt *wait = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA busy_timeout", -1, &wait, nullptr) == SQLITE_OK &&
        sqlite3_step(wait) == SQLITE_ROW)
        waitMs = sqlite3_column_int(wait, 0);
    sqlite3_finalize(wait);
    sqlite3_busy_timeout(m_db, 0);
    const int asked = sqlite3_exec(m_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    if (asked == SQLITE_OK)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(m_db, waitMs);
    const int primary = asked & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

void SqliteDatabase::clearStatementCache()
{
    for (Cached &cached : m_cache)
        sqlite3_finalize(cached.stmt);
    m_cache.clear();
    m_cacheIndex.clear();
}

namespace {

// How many entries of each index the statistics read: SQLite's own advice for statistics kept up to date as a
// connection closes (100 to 1000).
constexpr int statisticsSample = 400;

} // namespace

SqliteDatabase::Outcome SqliteDatabase::refreshStatistics(int waitMs)
{
    return statistics(QStringLiteral("PRAGMA optimize"), waitMs);
}

SqliteDatabase::Outcome SqliteDatabase::gatherStatistics(int waitMs)
{
    return statistics(QStringLiteral("ANALYZE"), waitMs);
}

SqliteDatabase::Outcome SqliteDatabase::statistics(const QString &statement, int waitMs)
{
    setBusyTimeout(waitMs);
    Outcome outcome = execute(QStringLiteral("PRAGMA analysis_limit=%1").arg(statisticsSample), {});
    if (outcome.ok)
        outcome = execute(statement, {});
    setBusyTimeout(busyTimeoutMs);
    return outcome;
}

SqliteDatabase::Outcome SqliteDatabase::checkStructure()
{
    // Under a read lock no writer changes the file while its header is compared with its length.
    Outcome outcome = execute(QStringLiteral("BEGIN"), {});
    if (!outcome.ok)
        return outcome;
    // Reading the schema makes SQLite check the header's page size, format and payload fractions, and that the
    // file holds the pages the header counts; the rows of the schema are read to their last byte.
    DBRecordset schema;
    outcome = query(QStringLiteral("SELECT count(*), total(length(sql)) FROM sqlite_master"), {}, schema);
    if (outcome.ok)
        outcome = checkHeader();
    execute(QStringLiteral("COMMIT"), {});
    return outcome;
}

SqliteDatabase::Outcome SqliteDatabase::checkHeader()
{
    // Through SQLite's own handle of the file: a second handle of this process would, once closed, drop the
    // locks SQLite holds on the file.
    sqlite3_file *file = nullptr;
    if (sqlite3_file_control(m_db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
        return Outcome();
    unsigned char header[100];
    sqlite3_int64 size = 0;
    Outcome outcome;
    outcome.ok = false;
    outcome.code = SQLITE_NOTADB;
    if (file->pMethods->xRead(file, header, int(sizeof header), 0) != SQLITE_OK ||
        file->pMethods->xFileSize(file, &size) != SQLITE_OK || std::memcmp(header, "SQLite format 3", 16) != 0) {
        outcome.message = QStringLiteral("Der Dateikopf ist nicht der einer Datenbank.");
        return outcome;
    }
    const quint32 pageSize = header[16] == 0 && header[17] == 1 ? 65536u : (quint32(header[16]) << 8) | header[17];
    // The page count in the header is valid when it was written by the same change as the change counter.
    const quint32 pages = bigEndian32(header + 28);
    if (pages > 0 && bigEndian32(header + 24) == bigEndian32(header + 92) &&
        size < sqlite3_int64(pages) * sqlite3_int64(pageSize)) {
        outcome.code = SQLITE_CORRUPT;
        outcome.message = QStringLiteral("Die Datei ist kürzer, als ihr Kopf angibt (%1 von %2 Bytes).")
                              .arg(size)
                              .arg(sqlite3_int64(pages) * sqlite3_int64(pageSize));
        return outcome;
    }
    return Outcome();
}

SqliteDatabase::Outcome SqliteDatabase::checkIntegrity()
{
    DBRecordset rows;
    Outcome outcome = query(QStringLiteral("PRAGMA integrity_check(1)"), {}, rows);
    if (outcome.ok && (rows.RecordCount() == 0 || rows.Value(0).toString() != QLatin1String("ok"))) {
        outcome.ok = false;
        outcome.code = SQLITE_CORRUPT;
        outcome.message = rows.RecordCount() > 0 ? rows.Value(0).toString() : QStringLiteral("keine Antwort");
    }
    return outcome;
}

SqliteDatabase::Outcome SqliteDatabase::failure(int code) const
{
    Outcome outcome;
    outcome.ok = false;
    outcome.code = code;
    outcome.message = QString::fromUtf8(sqlite3_errmsg(m_db));
    return outcome;
}

SqliteDatabase::Cached *SqliteDatabase::prepare(const QString &sql, size_t key, Outcome &outcome)
{
    const auto found = m_cacheIndex.constFind(CacheKey{sql, key});
    if (found != m_cacheIndex.constEnd()) {
        m_cache.splice(m_cache.begin(), m_cache, found.value());
        return &m_cache.front();
    }
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &stmt, &tail);
    // Reading the schema may have waited for another user.
    waitforothers::ended();
    if (rc != SQLITE_OK) {
        outcome = failure(rc);
        return nullptr;
    }
    // One statement per call: a second one after a ";" would run unseen.
    if (tail && QByteArray(tail).trimmed().size() > 0 && QByteArray(tail).trimmed() != ";") {
        sqlite3_finalize(stmt);
        outcome.ok = false;
        outcome.code = SQLITE_ERROR;
        outcome.message = QStringLiteral("Es ist nur eine SQL-Anweisung je Aufruf erlaubt.");
        return nullptr;
    }
    if (!stmt) { // only blanks or a comment
        outcome.ok = false;
        outcome.code = SQLITE_ERROR;
        outcome.message = QStringLiteral("Die SQL-Anweisung ist leer.");
        return nullptr;
    }
    Cached entry;
    entry.sql = sql;
    entry.key = key;
    entry.stmt = stmt;
    entry.held.resize(size_t(sqlite3_bind_parameter_count(stmt)));
    m_cache.push_front(std::move(entry));
    m_cacheIndex.insert(CacheKey{sql, key}, m_cache.begin());
    if (m_cache.size() > statementCacheSize) {
        m_cacheIndex.remove(CacheKey{m_cache.back().sql, m_cache.back().key});
        sqlite3_finalize(m_cache.back().stmt);
        m_cache.pop_back();
    }
    return &m_cache.front();
}

void SqliteDatabase::describeColumns(Cached &cached)
{
    const int prepareCount = sqlite3_stmt_status(cached.stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (cached.columnsKnown && cached.columnsPrepareCount == prepareCount)
        return;
    const int columns = sqlite3_column_count(cached.stmt);
    cached.names.clear();
    cached.index.clear();
    cached.kinds.assign(size_t(columns), ColumnKind::Any);
    cached.textLimits.assign(size_t(columns), DBRow::longestMemo);
    for (int c = 0; c < columns; ++c) {
        cached.names << QString::fromUtf8(sqlite3_column_name(cached.stmt, c));
        const char *declared = sqlite3_column_decltype(cached.stmt, c);
        cached.kinds[size_t(c)] = kindOfDeclaration(declared);
        cached.textLimits[size_t(c)] = textLimitOfDeclaration(declared);
    }
    // Jet keeps the first column of a name; later duplicates stay reachable by position only.
    for (int c = columns - 1; c >= 0; --c)
        cached.index.insert(cached.names.at(c).toCaseFolded(), c);
    cached.columnsKnown = true;
    cached.columnsPrepareCount = prepareCount;
    cached.shape = newRowShape();
    cached.datedShape = newRowShape();
}

void SqliteDatabase::findDateColumns(Cached &cached, const jet::Translation &jet, int columns)
{
    const int prepareCount = sqlite3_stmt_status(cached.stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (cached.datesKnown && cached.datesPrepareCount == prepareCount)
        return;
    cached.dateColumns.clear();
    std::vector<bool> datedColumns;
    bool known = true;
    if (!jet.probeSql.isEmpty()) {
        // Prepared, never run: SQLite resolves the names as in the statement and tells their declared types.
        const QByteArray utf8 = jet.probeSql.toUtf8();
        sqlite3_stmt *probe = nullptr;
        if (sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &probe, nullptr) == SQLITE_OK && probe) {
            for (int c = 0; c < sqlite3_column_count(probe); ++c)
                datedColumns.push_back(kindOfDeclaration(sqlite3_column_decltype(probe, c)) == ColumnKind::Date);
        } else {
            known = false; // try again next time; a table may not exist yet
        }
        sqlite3_finalize(probe);
    }
    for (const jet::DateResult &result : jet.dateResults) {
        int dated = 0;
        for (int column : result.columns)
            dated += column < int(datedColumns.size()) && datedColumns[size_t(column)] ? 1 : 0;
        const int position = result.fromEnd ? columns - 1 - result.position : result.position;
        if (result.isDate(dated) && position >= 0 && position < columns)
            cached.dateColumns.push_back(position);
    }
    cached.datesKnown = known;
    cached.datesPrepareCount = prepareCount;
    cached.datedShape = newRowShape();
}

QVariant SqliteDatabase::valueForBinding(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return conv::toJetDate(value.toDateTime());
    case QMetaType::QDate:
        return conv::toJetDate(value.toDate());
    case QMetaType::Bool:
        return value.toBool() ? -1 : 0;
    default:
        return value;
    }
}

namespace {
// A value's type and whether it is null, read from the variant itself: QVariant's typeId and isNull are calls
// into Qt that ask the type system, and every value of every statement is bound through them. isNull differs only
// for pointers, which are never bound.
struct ValueKind
{
    explicit ValueKind(const QVariant &value)
        : type(value.data_ptr().typeId()), null(value.data_ptr().is_null || type == QMetaType::UnknownType)
    {}
    int type;
    bool null;
};
} // namespace

// Binds a value unless the parameter holds it already; what it holds afterwards is noted.
class SqliteDatabase::ParameterBinder
{
public:
    using Held = HeldParameter;
    ParameterBinder(sqlite3_stmt *stmt, int position, Held &held) : m_stmt(stmt), m_position(position), m_held(held) {}
    int null()
    {
        return holds(Held::Kind::Null, 0) ? SQLITE_OK
                                          : note(sqlite3_bind_null(m_stmt, m_position), Held::Kind::Null, 0);
    }
    int integer(qint64 number)
    {
        return holds(Held::Kind::Integer, number)
                   ? SQLITE_OK
                   : note(sqlite3_bind_int64(m_stmt, m_position, number), Held::Kind::Integer, number);
    }
    int real(double number)
    {
        // By its bits: 0.0 and -0.0 differ, and so does every NaN from itself as a number.
        const qint64 bits = std::bit_cast<qint64>(number);
        return holds(Held::Kind::Real, bits)
                   ? SQLITE_OK
                   : note(sqlite3_bind_double(m_stmt, m_position, number), Held::Kind::Real, bits);
    }
    int emptyText()
    {
        return holds(Held::Kind::EmptyText, 0)
                   ? SQLITE_OK
                   : note(sqlite3_bind_text(m_stmt, m_position, "", 0, SQLITE_STATIC), Held::Kind::EmptyText, 0);
    }
    // Bytes that the layer holds only until the statement has run: bound every time.
    int text(QByteArrayView utf8)
    {
        m_held = Held();
        return sqlite3_bind_text(m_stmt, m_position, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
    }
    int blob(QByteArrayView bytes)
    {
        m_held = Held();
        return sqlite3_bind_blob(m_stmt, m_position, bytes.constData(), int(bytes.size()), SQLITE_STATIC);
    }

private:
    bool holds(Held::Kind kind, qint64 bits) const { return m_held.kind == kind && m_held.bits == bits; }
    int note(int rc, Held::Kind kind, qint64 bits)
    {
        m_held = rc == SQLITE_OK ? Held{kind, bits} : Held();
        return rc;
    }

    sqlite3_stmt *m_stmt;
    int m_position;
    Held &m_held;
};

bool SqliteDatabase::bind(Cached &cached, const DBBoundValues &values, Outcome &outcome)
{
    const int expected = int(cached.held.size());
    if (expected != values.count()) {
        outcome.ok = false;
        outcome.code = SQLITE_RANGE;
        outcome.message =
            QStringLiteral("Die Anweisung erwartet %1 Werte, übergeben wurden %2.").arg(expected).arg(values.count());
        return false;
    }
    // A statement still stepping (its own text run again while its rows are read) takes no binding; without a value
    // to bind it would step on through the reader's rows.
    if (expected > 0 && sqlite3_stmt_busy(cached.stmt)) {
        outcome.ok = false;
        outcome.code = SQLITE_MISUSE;
        outcome.message = QString::fromUtf8(sqlite3_errstr(SQLITE_MISUSE));
        return false;
    }
    // The values are read where they are, without a copy of each; the dates and truth values as valueForBinding
    // turns them. Texts and bytes are held here until the statement has run (texts as UTF-8), so SQLite needs no
    // copy of them, and a value made on the spot may go once it is bound.
    QVariant computed;
    for (int i = 0; i < expected; ++i) {
        const QVariant &value = values.at(i, computed);
        const ValueKind kind(value);
        const int type = kind.type;
        ParameterBinder parameter(cached.stmt, i + 1, cached.held[size_t(i)]);
        int rc = SQLITE_OK;
        // One jump by the type: the usual numbers and texts are read in place, where QVariant's own conversions
        // would ask the type system each time. Dates and truth values are bound by their value even when the
        // variant is flagged null.
        switch (type) {
        case QMetaType::QDateTime:
            rc = parameter.real(conv::toJetDate(*static_cast<const QDateTime *>(value.constData())));
            break;
        case QMetaType::QDate:
            rc = parameter.real(conv::toJetDate(*static_cast<const QDate *>(value.constData())));
            break;
        case QMetaType::Bool:
            rc = parameter.integer(*static_cast<const bool *>(value.constData()) ? -1 : 0);
            break;
        case QMetaType::Int:
            rc = kind.null ? parameter.null() : parameter.integer(*static_cast<const int *>(value.constData()));
            break;
        case QMetaType::Double:
            rc = kind.null ? parameter.null() : parameter.real(*static_cast<const double *>(value.constData()));
            break;
        case QMetaType::QString: {
            if (kind.null) {
                rc = parameter.null();
                break;
            }
            // Rows of a new item hold many empty texts; they need no conversion.
            const QString &text = *static_cast<const QString *>(value.constData());
            rc = text.isEmpty() ? parameter.emptyText() : parameter.text(m_boundTexts.utf8(text));
            break;
        }
        default:
            if (kind.null) {
                rc = parameter.null();
                break;
            }
            switch (type) {
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Long:
            case QMetaType::Char:
                rc = parameter.integer(value.toLongLong());
                break;
            case QMetaType::Float:
                rc = parameter.real(value.toDouble());
                break;
            case QMetaType::QByteArray:
                rc = parameter.blob(m_boundTexts.hold(*static_cast<const QByteArray *>(value.constData())));
                break;
            default:
                rc = parameter.text(m_boundTexts.utf8(value.toString()));
                break;
            }
            break;
        }
        if (rc != SQLITE_OK) {
            outcome = failure(rc);
            return false;
        }
    }
    return true;
}

SqliteDatabase::Outcome SqliteDatabase::execute(const QString &sql, const QVariantList &values)
{
    return execute(sql, qHash(sql), values);
}

SqliteDatabase::Outcome SqliteDatabase::execute(const QString &sql, size_t key, const QVariantList &values)
{
    return execute(sql, key, DBValueList(values));
}

SqliteDatabase::Outcome SqliteDatabase::execute(const QString &sql, size_t key, const DBBoundValues &values)
{
    Outcome outcome;
    Cached *cached = prepare(sql, key, outcome);
    if (!cached)
        return outcome;
    sqlite3_stmt *stmt = cached->stmt;
    // A statement run while another one steps (a caller reading rows one at a time) binds its texts above the
    // other's and releases only its own.
    const BoundTexts::Mark textsBefore = m_boundTexts.mark();
    if (bind(*cached, values, outcome)) {
        const sqlite3_int64 changesBefore = sqlite3_total_changes64(m_db);
        int rc;
        while ((rc = step(stmt)) == SQLITE_ROW) {
        }
        // SQLite's count of changed rows stays that of the last INSERT, UPDATE or DELETE; a statement of another
        // kind changed none.
        if (rc != SQLITE_DONE)
            outcome = failure(rc);
        else
            outcome.changes = sqlite3_total_changes64(m_db) != changesBefore ? sqlite3_changes64(m_db) : 0;
    }
    // The bindings stay: the next run binds every parameter whose value differs from the one held (bind refuses a
    // list of another length), and clearing them would cost every statement its own round through the parameters.
    sqlite3_reset(stmt);
    m_boundTexts.release(textsBefore);
    return outcome;
}

SqliteDatabase::Outcome SqliteDatabase::query(const QString &sql, const QVariantList &values, DBRecordset &into,
                                              const jet::Translation *jet)
{
    return queryEach(sql, values, into, {}, jet);
}

SqliteDatabase::Outcome SqliteDatabase::queryEach(const QString &sql, const QVariantList &values, DBRecordset &into,
                                                  const std::function<bool()> &eachRow, const jet::Translation *jet)
{
    DBRow row;
    bool named = false;
    const auto takeNames = [&] {
        named = true;
        into.m_names = row.m_names;
        into.m_index = row.m_index;
    };
    qsizetype rows = 0;
    const Outcome outcome = readRows(
        sql, values, row,
        [&] {
            if (!named)
                takeNames();
            if (eachRow)
                into.m_values.clear();
            for (int c = 0; c < row.columnCount(); ++c)
                row.placeValue(c, into.m_values.emplace_back());
            ++rows;
            if (!eachRow)
                return true;
            into.m_rowCount = 1;
            into.m_current = 0;
            return eachRow();
        },
        jet);
    if (!named && row.m_stmt)
        takeNames();
    if (!outcome.ok) {
        into.m_values.clear();
        rows = 0;
    }
    into.m_rowCount = eachRow ? 0 : rows;
    into.m_current = 0;
    if (eachRow)
        into.m_values.clear();
    return outcome;
}

SqliteDatabase::Outcome SqliteDatabase::readRows(const QString &sql, const QVariantList &values, DBRow &row,
                                                 const std::function<bool()> &eachRow, const jet::Translation *jet)
{
    Outcome outcome;
    Cached *cached = prepare(sql, qHash(sql), outcome);
    if (!cached)
        return outcome;
    sqlite3_stmt *stmt = cached->stmt;
    // A statement run while another one steps (a caller reading rows one at a time) binds its texts above the
    // other's and releases only its own.
    const BoundTexts::Mark textsBefore = m_boundTexts.mark();
    if (bind(*cached, DBValueList(values), outcome)) {
        // A statement kept prepared is prepared anew by its first step when the structure of a table changed in
        // between; the columns are known only after that step.
        int rc = step(stmt);
        const int columns = sqlite3_column_count(stmt);
        row.m_stmt = stmt;
        // The columns' names and kinds are worked out once per prepared statement, not per read.
        describeColumns(*cached);
        row.m_names = cached->names;
        row.m_index = cached->index;
        row.m_kinds = cached->kinds;
        row.m_textLimits = cached->textLimits;
        row.m_shape = cached->shape;
        if (jet && !jet->dateResults.empty()) {
            findDateColumns(*cached, *jet, columns);
            for (int c : cached->dateColumns)
                row.m_kinds[size_t(c)] = DBRow::Kind::Date;
            row.m_shape = cached->datedShape;
        }
        for (; rc == SQLITE_ROW; rc = step(stmt)) {
            if (!eachRow())
                break;
        }
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            outcome = failure(rc);
    }
    // As in execute: the bindings stay for the next run.
    sqlite3_reset(stmt);
    m_boundTexts.release(textsBefore);
    return outcome;
}

DBRow::Field DBRow::field(int column) const
{
    return Field(sqlite3_column_value(m_stmt, column), m_textLimits[size_t(column)]);
}

DBRow::Storage DBRow::Field::storage() const
{
    switch (sqlite3_value_type(m_value)) {
    case SQLITE_INTEGER:
        return Storage::Integer;
    case SQLITE_FLOAT:
        return Storage::Float;
    case SQLITE_TEXT:
        return Storage::Text;
    case SQLITE_BLOB:
        return Storage::Blob;
    default:
        return Storage::Null;
    }
}

qint64 DBRow::Field::integer() const
{
    return sqlite3_value_int64(m_value);
}

double DBRow::Field::number() const
{
    return sqlite3_value_double(m_value);
}

QString DBRow::Field::text() const
{
    return textOf(m_value, m_textLimit);
}

std::string_view DBRow::Field::utf8() const
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(m_value));
    return text ? std::string_view(text, size_t(sqlite3_value_bytes(m_value))) : std::string_view();
}

QVariant DBRow::value(int column) const
{
    QVariant value;
    placeValue(column, value);
    return value;
}

void DBRow::placeValue(int column, QVariant &slot) const
{
    placeColumnValue(m_stmt, column, m_kinds[size_t(column)], m_textLimits[size_t(column)], slot);
}
