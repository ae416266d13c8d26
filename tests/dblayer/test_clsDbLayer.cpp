// The layer object: opening and refusing files, statements with bound values, nested transactions, the SQL text
// of dates and numbers, and how every failure ends up as one entry in the error collection.
#include "DbFixture.h"

#include "dblayer/DBTransaction.h"
#include "dblayer/DDCHook.h"
#include "OtherUser.h"
#include "SqliteDatabase.h"
#include "WithoutRoot.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <sqlite3.h>

#include <functional>
#include <memory>

using dbtest::hasNoError;
using dbtest::hasOneError;
using dbtest::kObjekt;
using dbtest::kRoutine;

namespace {

// Runs the database layer against real SQLite files and checks both the result of each call and
// the entries it leaves in the error collection. The cases work through the fixture's open layer
// m_db on the file m_path, and through second layers, raw sqlite3 handles or other programs where
// another user is needed. Expected failures are counted by exactly one entry, so m_errors has to
// be cleared between one failure and the next. Entries are checked by the names they carry:
// kObjekt and kRoutine where the call takes its caller's names, layerObject and the method's own
// name where it does not. Many cases are tables of rows run in order on one database, where a
// later row can depend on what an earlier one left.
const QString layerObject = QStringLiteral("clsDbLayer");

// ---------------------------------------------------------------------------------------------------------------
// Opening

class Opening : public DbFixture
{
protected:
    // A database with enough rows that its middle page belongs to a table, not to the schema.
    QString filledDatabase(const QString &name)
    {
        // Fills the file through a layer of its own, which closes when the function returns, so
        // callers get a path that no connection holds. It reports into the fixture's m_errors,
        // which therefore has to be empty before the call: an older entry would fail the check at
        // the end.
        const QString path = filePath(name);
        EXPECT_TRUE(createDatabase(path));
        clsDbLayer db;
        db.setErrors(&m_errors);
        EXPECT_TRUE(db.OpenIt(path, false, true));
        // One transaction around the inserts means one commit instead of 400.
        EXPECT_TRUE(db.BeginTrans());
        // The loop drops the result of ExecuteSQL; a failing insert shows up afterwards as an
        // entry in m_errors. The remarks alone come to 400 * 120 = 48,000 characters, so the table
        // covers many pages and the schema page is a small part of the file.
        for (int id = 1; id <= 400; ++id)
            db.ExecuteSQL(QStringLiteral("INSERT INTO MITGLIEDER (ID, NAME, BEMERKUNG) VALUES (?, ?, ?)"),
                          {id, QStringLiteral("Mitglied %1").arg(id), QString(120, QLatin1Char('x'))}, kObjekt,
                          kRoutine);
        EXPECT_TRUE(db.CommitTrans());
        EXPECT_TRUE(hasNoError(m_errors));
        return path;
    }

    // A copy of a filled database with `bytes` written at `offset`, or cut off at `size`.
    QString changedCopy(const QString &name, qint64 offset, const QByteArray &bytes, qint64 size = -1)
    {
        // The damage goes into a copy, and the template has a name of its own made from the copy's
        // name, so cases with different names never share a file.
        const QString source = filledDatabase(QStringLiteral("Vorlage_") + name);
        const QString path = filePath(name);
        // QFile::copy does not overwrite, so a file left under this name would make the copy fail.
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(source, path));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        // Without bytes the offset has no effect; the rows that only shorten the file pass 0 and
        // an empty array.
        if (!bytes.isEmpty()) {
            file.seek(offset);
            file.write(bytes);
        }
        // The default of -1 keeps the length. Zero is a real size here and would cut the file down
        // to nothing, so the test is for >= 0. The file is closed when the function returns, which
        // writes out what is still buffered before the caller opens the path.
        if (size >= 0)
            file.resize(size);
        return path;
    }

    // A user whose program ends in the middle of a large transaction: more rows than its cache holds were written
    // into the file already, the journal holds the pages as they were, nothing is committed. False when it did not
    // come so far.
    static bool endInTheMiddleOfATransaction(const QString &path)
    {
        // The layer is opened inside the function handed to the writer, not here, so the lock and
        // the journal belong to the other program and are orphaned when that program is killed.
        clsErrors errors;
        clsDbLayer db;
        db.setErrors(&errors);
        OtherUser writer;
        // The small cache forces the state wanted: 300 rows of 1000 characters are about 300,000
        // bytes, far more than ten pages of 4096 bytes (40,960) can hold, so SQLite has to write
        // changed pages into the file before any commit. Before it does, it puts the old pages
        // into the journal.
        const bool started = writer.start([&](const QString &) {
            bool ok = db.OpenIt(path, false, true) &&
                      db.ExecuteNative(QStringLiteral("PRAGMA cache_size=10"), {}, kObjekt, kRoutine) &&
                      db.BeginTrans();
            // The numbers start at 1001 because filledDatabase took 1 to 400. Since ok is part of
            // the loop condition, the first failing insert ends the loop and the answer becomes
            // "fehlgeschlagen".
            for (int id = 1001; ok && id <= 1300; ++id)
                ok = db.ExecuteSQL(QStringLiteral("INSERT INTO MITGLIEDER (ID, NAME, BEMERKUNG) VALUES (?, ?, ?)"),
                                   {id, QStringLiteral("Neu %1").arg(id), QString(1000, QLatin1Char('n'))}, kObjekt,
                                   kRoutine);
            return ok ? QStringLiteral("mitten drin") : QStringLiteral("fehlgeschlagen");
        });
        const bool inTheMiddle = started && writer.ask(QStringLiteral("schreiben")) == QLatin1String("mitten drin");
        // Killed, not asked to finish: an orderly close would roll the transaction back and remove
        // the journal. The kill comes on the failing path too, so no program is left holding the
        // file.
        writer.kill();
        return inTheMiddle;
    }
};

TEST_F(Opening, RefusesFilesThatAreNoSoundDatabaseWithOneEntry)
{
    m_db.CloseIt();
    const QString text = filePath(QStringLiteral("Notizen.mdb"));
    ASSERT_TRUE(dbtest::writeFile(text, "Mitgliederliste 2026\nMeier;Hans;1960\nSchulz;Eva;1971\n"));
    const QString empty = filePath(QStringLiteral("Leer.mdb"));
    ASSERT_TRUE(dbtest::writeFile(empty, QByteArray()));
    // SQLite takes a file of one byte for an empty one, and would make a new database of it.
    const QString oneByte = filePath(QStringLiteral("EinByte.mdb"));
    // The length is given because a QByteArray made from a plain C string stops at the first zero
    // byte; it would be empty here and repeat the case of the empty file.
    ASSERT_TRUE(dbtest::writeFile(oneByte, QByteArray("\0", 1)));
    const QString short_ = filePath(QStringLiteral("Kurz.mdb"));
    // The 16 bytes are SQLite's complete file signature with its closing zero. With the 300 bytes
    // behind them the file has 316, below the 512 of SQLite's smallest page, so the signature is
    // right and only the size gives it away.
    ASSERT_TRUE(dbtest::writeFile(short_, QByteArray("SQLite format 3\0", 16) + QByteArray(300, '\0')));

    // The offsets follow SQLite's file format. Bytes 0 to 15 are the signature, which "Microsoft
    // Jet DB" replaces exactly. The page size stands at 16, high byte first: 03 E8 is 1000. At 21
    // stands a payload fraction that the format fixes at 64; hex 50 is 80. The schema's page
    // content begins at 100, after the file header. The cut to 8 * 4096 = 32,768 bytes falls below
    // the 48,000 characters of remarks, so rows are certainly missing.
    const struct
    {
        const char *what;
        QString path;
    } cases[] = {
        {"missing file", filePath(QStringLiteral("GibtEsNicht.mdb"))},
        {"missing folder", filePath(QStringLiteral("fehlt/Verein.mdb"))},
        {"text file named .mdb", text},
        {"empty file (a copy that broke off)", empty},
        {"file of one byte", oneByte},
        {"shorter than the smallest page", short_},
        // The header of the file and the schema are checked at every open.
        {"header not that of a database", changedCopy(QStringLiteral("Kopf.mdb"), 0, "Microsoft Jet DB")},
        {"page size no power of two", changedCopy(QStringLiteral("Seite.mdb"), 16, QByteArray("\x03\xE8", 2))},
        {"payload fractions changed", changedCopy(QStringLiteral("Anteil.mdb"), 21, QByteArray("\x50", 1))},
        {"cut off in its last page", changedCopy(QStringLiteral("Ende.mdb"), 0, {},
                                                 QFileInfo(filledDatabase(QStringLiteral("Laenge.mdb"))).size() - 100)},
        {"cut off at half its pages", changedCopy(QStringLiteral("Haelfte.mdb"), 0, {}, 8 * 4096)},
        {"schema page damaged", changedCopy(QStringLiteral("Schema.mdb"), 100, QByteArray(3000, '\xEE'))},
    };
    // Gives an empty array for a file that cannot be opened, so the rows with a missing file or
    // folder compare empty with empty.
    const auto contents = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // Taken after the table above, because building the table creates the templates and the
    // copies. Hidden files are listed too, and sorting by name makes the two lists comparable.
    const QStringList filesBefore = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const auto &c : cases) {
        // Read once before the first attempt and compared after both, so a change made by the
        // writing attempt is still seen after the read-only one.
        const QByteArray bytes = contents(c.path);
        const QFileInfo before(c.path);
        for (const bool readOnly : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (readOnly ? ", read-only" : ", for writing"));
            // A new collection and a new layer for each attempt, so the single entry expected
            // below can only come from this OpenIt.
            clsErrors errors;
            clsDbLayer db;
            db.setErrors(&errors);
            EXPECT_FALSE(db.OpenIt(c.path, readOnly, true));
            EXPECT_FALSE(db.IsOpen());
            EXPECT_TRUE(db.DBName().isEmpty());
            EXPECT_TRUE(hasOneError(errors, layerObject, QStringLiteral("OpenIt")));
            // Refused files are neither touched nor turned into a database.
            const QFileInfo after(c.path);
            EXPECT_EQ(after.exists(), before.exists());
            EXPECT_EQ(after.size(), before.size());
            EXPECT_EQ(after.lastModified(), before.lastModified());
            // Compared inside EXPECT_TRUE so that a difference does not print the bytes of two
            // whole files.
            EXPECT_TRUE(contents(c.path) == bytes);
        }
    }
    EXPECT_TRUE(contents(text).startsWith("Mitgliederliste"));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), filesBefore)
        << "no journal, lock or other file is left beside them";
}

// Opening reads the header and the schema, not every page: a damaged page deep in the file is found by the full
// check, which runs when a user ended in the middle of a transaction, and before a backup or a compaction counts.
TEST_F(Opening, ADamagedPageIsFoundAfterAnUncleanEndAndBeforeABackupOrCompaction)
{
    m_db.CloseIt();
    const QString damaged = filledDatabase(QStringLiteral("Beschaedigt.mdb"));
    const QString sound = filledDatabase(QStringLiteral("Gesund.mdb"));
    ASSERT_TRUE(dbtest::damageMiddlePage(damaged));

    EXPECT_TRUE(m_db.OpenIt(damaged, false, true)) << "a clean open does not read the whole file";
    EXPECT_TRUE(hasNoError(m_errors));
    EXPECT_FALSE(m_db.BackupTo(filePath(QStringLiteral("Kopie.mdb")), kObjekt, kRoutine));
    EXPECT_TRUE(hasOneError(m_errors, kObjekt, kRoutine));
    // The backup is checked before it counts, and a refused one must not leave a file that a user
    // could later take for a good copy.
    EXPECT_FALSE(QFileInfo::exists(filePath(QStringLiteral("Kopie.mdb"))));
    m_errors.Clear();
    m_db.CloseIt();
    const qint64 sizeBefore = QFileInfo(damaged).size();
    EXPECT_FALSE(m_db.CompactIt(damaged));
    EXPECT_TRUE(hasOneError(m_errors, layerObject, QStringLiteral("CompactIt")));
    EXPECT_EQ(QFileInfo(damaged).size(), sizeBefore) << "a damaged database is not compacted";
    m_errors.Clear();

    // After an unclean end the open rolls the unfinished transaction back and checks every page.
    const struct
    {
        // The field opens is the result expected when the file is opened for writing after the
        // unclean end. The read-only round is refused for both files and does not use it.
        const char *what;
        QString path;
        bool opens;
    } cases[] = {
        {"sound database", sound, true},
        {"damaged database", damaged, false},
    };
    for (const auto &c : cases) {
        // The order matters: the round for writing rolls the journal back and leaves a clean file
        // for the next unclean end. The other way round, the read-only round would leave its
        // journal behind, and the writer of the next round, opening the damaged file, would run
        // into the full check and be refused.
        for (const bool readOnly : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (readOnly ? ", read-only" : ", for writing"));
            ASSERT_TRUE(endInTheMiddleOfATransaction(c.path));
            // QFileInfo gives size 0 for a file that does not exist, so this one check covers a
            // missing journal as well as an empty one.
            EXPECT_GT(QFileInfo(c.path + QStringLiteral("-journal")).size(), 0);
            clsErrors errors;
            clsDbLayer db;
            db.setErrors(&errors);
            if (readOnly) {
                // Rolling the journal back needs to write: refused, and the journal stays for the next user.
                EXPECT_FALSE(db.OpenIt(c.path, true, true));
                EXPECT_TRUE(hasOneError(errors, layerObject, QStringLiteral("OpenIt")));
                EXPECT_TRUE(QFileInfo::exists(c.path + QStringLiteral("-journal")));
                continue;
            }
            EXPECT_EQ(db.OpenIt(c.path, false, true), c.opens);
            EXPECT_EQ(hasNoError(errors), c.opens) << dbtest::describe(errors);
            // Expected for the damaged file too: the rollback comes before the page check, so the
            // journal is gone although the open is refused.
            EXPECT_FALSE(QFileInfo::exists(c.path + QStringLiteral("-journal"))) << "the journal was rolled back";
            if (c.opens) {
                // The 400 rows of filledDatabase, with none of the unfinished rows from 1001 on.
                EXPECT_EQ(scalar(db, QStringLiteral("SELECT count(*) FROM MITGLIEDER")), QVariant(400));
            }
            // The next open after the rollback is a clean one again.
            db.CloseIt();
            errors.Clear();
            // Succeeds for the damaged file as well. Its journal is gone, so the open no longer
            // checks every page, and the damage stays unnoticed until the next full check.
            EXPECT_TRUE(db.OpenIt(c.path, false, true));
        }
    }
}

// The journal of a user who is still writing is no sign of an unclean end: another user's open stays quick.
TEST_F(Opening, AJournalOfAUserStillWritingIsNoUncleanEnd)
{
    m_db.CloseIt();
    // The damaged page serves as a detector: if the second user's open took the journal for an
    // unclean end, it would run the full check, find the page and fail. A successful open shows
    // that the check did not run.
    const QString damaged = filledDatabase(QStringLiteral("Beschaedigt.mdb"));
    ASSERT_TRUE(dbtest::damageMiddlePage(damaged));
    ASSERT_TRUE(m_db.OpenIt(damaged, false, true));
    ASSERT_TRUE(m_db.BeginTrans());
    ASSERT_TRUE(
        m_db.ExecuteSQL(QStringLiteral("UPDATE MITGLIEDER SET BEMERKUNG = 'neu' WHERE ID = 1"), kObjekt, kRoutine));
    // A journal must really be there, or the opens below would succeed without proving anything.
    ASSERT_TRUE(QFileInfo(damaged + QStringLiteral("-journal")).size() > 0);

    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "for writing");
        clsErrors errors;
        clsDbLayer other;
        other.setErrors(&errors);
        EXPECT_TRUE(other.OpenIt(damaged, readOnly, true));
        EXPECT_TRUE(hasNoError(errors));
    }
    // The other layers are gone by now, each closed at the end of its round, so no reader stands
    // in the way of the commit.
    EXPECT_TRUE(m_db.CommitTrans());
    EXPECT_TRUE(hasNoError(m_errors));
}

// The sign of an unclean end is SQLite's own: a journal with a written header that no writer holds. A writer that
// has begun writing into the file holds its lock; one that has not written its journal header has nothing to undo.
TEST_F(Opening, AnUncleanEndIsAJournalThatNoWriterHolds)
{
    m_db.CloseIt();
    const QString journal = m_path + QStringLiteral("-journal");
    const QString kept = filePath(QStringLiteral("journal.kept"));
    // A raw connection instead of a layer, so that the case alone decides when the writer begins,
    // when its cache overflows and when it lets go. The table ROH is created outside a transaction
    // and so is committed before the writing starts; the last check counts on that.
    sqlite3 *writer = nullptr;
    ASSERT_EQ(sqlite3_open_v2(m_path.toUtf8().constData(), &writer, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(writer, "CREATE TABLE ROH (DATEN BLOB); PRAGMA cache_size=10", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Opens a connection for each question and drops it on return, so the asking holds no lock
    // when the writer goes on. A failed open also returns false, which two thirds of the callers
    // expect; the EXPECT_TRUE inside keeps such a failure from passing as a good answer.
    const auto uncleanEnd = [&] {
        SqliteDatabase::Outcome failure;
        const std::unique_ptr<SqliteDatabase> db = SqliteDatabase::open(m_path, true, failure);
        EXPECT_TRUE(db) << failure.message.toStdString();
        return db && db->uncleanEnd();
    };
    // sqlite3_exec runs the statements of one text in turn and stops at the first that fails, so
    // true means that the whole text ran.
    const auto run = [&](const char *sql) { return sqlite3_exec(writer, sql, nullptr, nullptr, nullptr) == SQLITE_OK; };

    EXPECT_FALSE(uncleanEnd()) << "no journal";
    // One row of 1000 bytes fits into the cache of ten pages, so the change stays in memory: the
    // journal file exists, but the database file has not been touched.
    ASSERT_TRUE(run("BEGIN IMMEDIATE; INSERT INTO ROH VALUES (randomblob(1000))"));
    ASSERT_TRUE(QFileInfo::exists(journal));
    EXPECT_FALSE(uncleanEnd()) << "a writer before its first write into the file";
    // Six joined subqueries of two rows each give 2 * 2 * 2 * 2 * 2 * 2 = 64 rows, about 64,000
    // bytes. Ten pages of 4096 bytes hold 40,960, so the cache overflows and pages go into the
    // file before the commit.
    ASSERT_TRUE(
        run("INSERT INTO ROH SELECT randomblob(1000) FROM (SELECT 1 UNION ALL SELECT 2) a, "
            "(SELECT 1 UNION ALL SELECT 2) b, (SELECT 1 UNION ALL SELECT 2) c, (SELECT 1 UNION ALL SELECT 2) d, "
            "(SELECT 1 UNION ALL SELECT 2) e, (SELECT 1 UNION ALL SELECT 2) f"));
    EXPECT_FALSE(uncleanEnd()) << "a writer that has written pages into the file holds its lock";
    // The journal as the writer would leave it if it ended now.
    QFile::remove(kept);
    // The copy has to be made before the ROLLBACK, which deletes the journal. Put back under its
    // old name once the writer is closed, it looks like the journal of a program that ended: a
    // written header and no lock.
    ASSERT_TRUE(QFile::copy(journal, kept));
    ASSERT_TRUE(run("ROLLBACK"));
    sqlite3_close(writer);
    ASSERT_FALSE(QFileInfo::exists(journal));
    ASSERT_TRUE(QFile::rename(kept, journal));
    EXPECT_TRUE(uncleanEnd()) << "the journal of a writer that ended";
    EXPECT_TRUE(m_db.OpenIt(m_path, false, true)) << dbtest::describe(m_errors);
    EXPECT_FALSE(QFileInfo::exists(journal));
    // ROH was committed empty, and both inserts belonged to the transaction undone. A count of 0
    // also shows that the table itself survived the rollback.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM ROH")), QVariant(0)) << "rolled back to the last commit";
}

TEST_F(Opening, FindsTheFileWithoutRegardToCaseAndClosesThePreviousOne)
{
    m_db.CloseIt();
    EXPECT_TRUE(m_db.OpenIt(filePath(QStringLiteral("VEREIN.MDB")), false, true)) << dbtest::describe(m_errors);
    // DBName gives the name as it is on the disk, not as it was asked for.
    EXPECT_EQ(m_db.DBName(), m_path);
    EXPECT_EQ(m_db.Databasename(), QStringLiteral("Verein.mdb"));

    // A failed open leaves no database open, also not the one before.
    EXPECT_FALSE(m_db.OpenIt(filePath(QStringLiteral("GibtEsNicht.mdb"))));
    // The open before this one succeeded, so a layer that kept its old connection after a failure
    // would show here.
    EXPECT_FALSE(m_db.IsOpen());
    EXPECT_TRUE(hasOneError(m_errors, layerObject, QStringLiteral("OpenIt")));
}

// Root writes to any file, so the attempt runs in a second program that gives up root first.
TEST_F(Opening, RefusesAWriteProtectedFileForWritingButOpensItReadOnly)
{
    m_db.CloseIt();
    ASSERT_TRUE(QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // The unprivileged program has to reach the file: without the right to enter the folder it
    // could not open the file at all, and the read-only part would fail for the wrong reason.
    ASSERT_TRUE(QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                        QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup |
                                                        QFile::ExeGroup));
    // The checks run in another program, whose failed expectations would not be counted here, so
    // each one sets a bit of its own and the number is the answer. A result of 5, for example, is
    // 1 + 4: the file was opened for writing, and the read-only part failed.
    const std::optional<int> failures = runWithoutRoot(m_path, [this] {
        clsErrors errors;
        clsDbLayer db;
        db.setErrors(&errors);
        int failures = 0;
        // IsOpen is asked only when OpenIt refused, and catches a layer that reports failure but
        // keeps the file open.
        if (db.OpenIt(m_path) || db.IsOpen())
            failures |= 1;
        if (!hasOneError(errors, layerObject, QStringLiteral("OpenIt")))
            failures |= 2;
        // The refusal left an entry; without clearing it the read-only open below would be counted
        // as faulty because of errors.Count().
        errors.Clear();
        if (!db.OpenIt(m_path, true, true) || !db.IsReadOnly() || errors.Count() != 0)
            failures |= 4;
        if (db.ExecuteSQL(QStringLiteral("DELETE FROM MITGLIEDER"), kObjekt, kRoutine) ||
            !hasOneError(errors, kObjekt, kRoutine))
            failures |= 8;
        return failures;
    });
    // Three outcomes are kept apart: no value when root could not be given up, a negative number
    // when the second program gave no answer, and otherwise the bits of the failed checks.
    if (!failures)
        GTEST_SKIP() << "the file stays writable: running as root without the right to give it up";
    ASSERT_GE(*failures, 0) << "the program without root gave no answer";
    EXPECT_EQ(*failures & 1, 0) << "opened a write-protected file for writing";
    EXPECT_EQ(*failures & 2, 0) << "refusal not reported as one entry of clsDbLayer.OpenIt";
    EXPECT_EQ(*failures & 4, 0) << "could not open the write-protected file read-only";
    EXPECT_EQ(*failures & 8, 0) << "a write on the read-only database was not refused with one entry";
}

TEST_F(Opening, ReadOnlyReadsButRefusesEveryWriteWithOneEntry)
{
    // Inserted while the file is still open for writing, so that the reading has a row to find and
    // the deletes would have one to remove.
    ASSERT_TRUE(insertMember(1, QStringLiteral("Meier")));
    m_db.CloseIt();
    ASSERT_TRUE(m_db.OpenIt(m_path, true));
    EXPECT_TRUE(m_db.IsReadOnly());
    const DBRecordsetPtr rows = m_db.OpenRecordset(QStringLiteral("SELECT NAME FROM MITGLIEDER"), kObjekt, kRoutine);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->FieldValue(QStringLiteral("NAME")).toString(), QStringLiteral("Meier"));

    // Each entry returns true when the write claims success. GetNewId signals failure with 0,
    // hence the comparison. The list mixes plain statements with the counter and a structure
    // change, which take a transaction of their own.
    const std::function<bool()> writes[] = {
        [&] { return m_db.ExecuteSQL(QStringLiteral("DELETE FROM MITGLIEDER"), kObjekt, kRoutine); },
        [&] { return insertMember(2, QStringLiteral("Schulz")); },
        [&] { return m_db.GetNewId(QStringLiteral("MITGLIEDER"), QStringLiteral("ID"), kObjekt, kRoutine) != 0; },
        [&] {
            return m_db.tableDefs().addField(QStringLiteral("MITGLIEDER"), {QStringLiteral("ORT"), jetText, 50},
                                             kObjekt, kRoutine);
        },
    };
    for (const auto &write : writes) {
        m_errors.Clear();
        EXPECT_FALSE(write());
        EXPECT_TRUE(hasOneError(m_errors, kObjekt, kRoutine));
        // A refused write must not leave behind a transaction it began for itself, or later work
        // would nest in it and never be committed.
        EXPECT_EQ(m_db.TransactionLevel(), 0);
    }
    EXPECT_EQ(rowCount(QStringLiteral("MITGLIEDER")), 1);
}

TEST_F(Opening, EveryCallOnAClosedLayerGivesOneEntry)
{
    m_db.CloseIt();
    EXPECT_FALSE(m_db.IsOpen());
    // Each row names the call, runs it and says whose names the entry must carry. BeginTrans,
    // CommitTrans, RollbackTrans and View_Create take no caller's names, so they report as
    // clsDbLayer with their own; the other rows pass kObjekt and kRoutine.
    const struct
    {
        const char *call;
        std::function<bool()> run; // true when the call claimed success
        QString objekt;
        QString routine;
    } calls[] = {
        {"OpenRecordset", [&] { return bool(m_db.OpenRecordset(QStringLiteral("SELECT 1"), kObjekt, kRoutine)); },
         kObjekt, kRoutine},
        {"OpenNative", [&] { return bool(m_db.OpenNative(QStringLiteral("SELECT 1"), {}, kObjekt, kRoutine)); },
         kObjekt, kRoutine},
        {"ExecuteSQL", [&] { return m_db.ExecuteSQL(QStringLiteral("DELETE FROM MITGLIEDER"), kObjekt, kRoutine); },
         kObjekt, kRoutine},
        {"ExecuteNative",
         [&] { return m_db.ExecuteNative(QStringLiteral("DELETE FROM MITGLIEDER"), {}, kObjekt, kRoutine); }, kObjekt,
         kRoutine},
        {"GetNewId",
         [&] { return m_db.GetNewId(QStringLiteral("MITGLIEDER"), QStringLiteral("ID"), kObjekt, kRoutine) != 0; },
         kObjekt, kRoutine},
        {"GetNextFreeNr",
         [&] {
             // The number calls return 0 when they fail, so "not 0" turns their result into the
             // claim of success that the loop expects to be false.
             return m_db.GetNextFreeNr(QStringLiteral("NR"), QStringLiteral("MITGLIEDER"), -99, kObjekt, kRoutine) != 0;
         },
         kObjekt, kRoutine},
        {"GetNextNr",
         [&] { return m_db.GetNextNr(kObjekt, kRoutine, QStringLiteral("NR"), QStringLiteral("MITGLIEDER")) != 0; },
         kObjekt, kRoutine},
        {"TakeNr",
         [&] {
             return m_db.TakeNr(QStringLiteral("MITGLIEDER"), QStringLiteral("NR"), QStringLiteral("5"), kObjekt,
                                kRoutine);
         },
         kObjekt, kRoutine},
        {"CheckIntegrity", [&] { return m_db.CheckIntegrity(kObjekt, kRoutine); }, kObjekt, kRoutine},
        {"BackupTo", [&] { return m_db.BackupTo(filePath(QStringLiteral("Kopie.mdb")), kObjekt, kRoutine); }, kObjekt,
         kRoutine},
        {"createTable",
         [&] { return m_db.tableDefs().createTable(dbtest::memberTable(QStringLiteral("NEU")), kObjekt, kRoutine); },
         kObjekt, kRoutine},
        {"BeginTrans", [&] { return m_db.BeginTrans(); }, layerObject, QStringLiteral("BeginTrans")},
        {"CommitTrans", [&] { return m_db.CommitTrans(); }, layerObject, QStringLiteral("CommitTrans")},
        {"RollbackTrans", [&] { return m_db.RollbackTrans(); }, layerObject, QStringLiteral("RollbackTrans")},
        {"View_Create", [&] { return m_db.View_Create(QStringLiteral("V"), QStringLiteral("SELECT 1")); }, layerObject,
         QStringLiteral("View_Create")},
    };
    for (const auto &c : calls) {
        SCOPED_TRACE(c.call);
        m_errors.Clear();
        EXPECT_FALSE(c.run());
        EXPECT_TRUE(hasOneError(m_errors, c.objekt, c.routine));
    }
    EXPECT_FALSE(QFileInfo::exists(filePath(QStringLiteral("Kopie.mdb"))));
}

// A stand-in for the schema library's upgrade.
class FakeSchemaHook : public DDCHook
{
public:
    // Plays the outcome that the test put into result, counts the call and notes whether the layer
    // was already open. On failure it reports through the layer it was given, under a name other
    // than clsDbLayer, so the test can tell the hook's entry from one OpenIt might add.
    Result BringUpToDate(clsDbLayer &Quelle) override
    {
        ++calls;
        sawOpen = Quelle.IsOpen();
        if (result == Result::Failed)
            Quelle.reportError(1, QStringLiteral("Abgleich fehlgeschlagen"), QStringLiteral("clsDDCApplication"),
                               QStringLiteral("BringUpToDate"));
        return result;
    }
    Result result = Result::Unchanged;
    int calls = 0;
    bool sawOpen = false;
};

// Registers a hook for the length of a scope. setSchemaHook is static and so holds for every layer
// in the program; without the reset in the destructor, a later test opening a database would call
// a hook that no longer exists. Copying is forbidden because the end of a copy would remove the
// registration early.
class RegisteredHook
{
public:
    explicit RegisteredHook(DDCHook *hook) { clsDbLayer::setSchemaHook(hook); }
    ~RegisteredHook() { clsDbLayer::setSchemaHook(nullptr); }
    RegisteredHook(const RegisteredHook &) = delete;
    RegisteredHook &operator=(const RegisteredHook &) = delete;
};

TEST_F(Opening, RunsTheSchemaUpgradeUnlessToldNotTo)
{
    m_db.CloseIt();
    FakeSchemaHook hook;
    // Declared after the hook and therefore destroyed before it, so the layer never holds a
    // pointer to a hook that is already gone.
    RegisteredHook registered(&hook);

    hook.result = DDCHook::Result::Upgraded;
    ASSERT_TRUE(m_db.OpenIt(m_path));
    EXPECT_EQ(hook.calls, 1);
    EXPECT_TRUE(hook.sawOpen);
    EXPECT_TRUE(m_db.DDCAusfuehren());

    // The flag tells about this opening, not about an earlier one.
    hook.result = DDCHook::Result::Unchanged;
    // The opening before this one upgraded, so a flag that OpenIt does not reset would still say
    // true here.
    ASSERT_TRUE(m_db.OpenIt(m_path));
    EXPECT_FALSE(m_db.DDCAusfuehren());

    ASSERT_TRUE(m_db.OpenIt(m_path, false, true));
    ASSERT_TRUE(m_db.OpenIt(m_path, true, false));
    // The two full openings above made 2 calls; the third argument of the first open here and the
    // second argument of the other each keep the hook from running.
    EXPECT_EQ(hook.calls, 2) << "neither NoDDC nor a read-only opening may run the upgrade";

    // A failed upgrade leaves the database closed; the hook reported the reason itself.
    hook.result = DDCHook::Result::Failed;
    EXPECT_FALSE(m_db.OpenIt(m_path));
    EXPECT_FALSE(m_db.IsOpen());
    // Exactly one entry, and it is the hook's: OpenIt passes the failure on without adding one
    // under its own name.
    EXPECT_TRUE(hasOneError(m_errors, QStringLiteral("clsDDCApplication"), QStringLiteral("BringUpToDate")));
}

TEST_F(Opening, CreateDatabaseRefusesAnExistingFileAndAMissingFolder)
{
    EXPECT_FALSE(m_db.CreateDatabase(m_path, kObjekt, kRoutine));
    EXPECT_TRUE(hasOneError(m_errors, kObjekt, kRoutine));
    // Asked through m_db, which must still be open on its file after the refusal.
    EXPECT_EQ(rowCount(QStringLiteral("SATZZAEHLER")), 0) << "the existing database must stay as it was";

    m_errors.Clear();
    EXPECT_FALSE(m_db.CreateDatabase(filePath(QStringLiteral("fehlt/Neu.mdb")), kObjekt, kRoutine));
    EXPECT_TRUE(hasOneError(m_errors, kObjekt, kRoutine));
}

// ---------------------------------------------------------------------------------------------------------------
// Statements

using SqlStatements = DbFixture;

TEST_F(SqlStatements, BindsValuesOfEveryKindAsTheJetSideReadsThem)
{
    // Holds both kinds of quotes, a semicolon and a comment sign, so it would change the statement
    // if it were pasted into the text instead of being bound.
    const QString hostile = QStringLiteral("O'Brien \"Ed\"; -- ' OR '1'='1");
    ASSERT_TRUE(m_db.ExecuteSQL(QStringLiteral("INSERT INTO MITGLIEDER (ID, NAME, NR, GEBURTSTAG, AKTIV, BEITRAG, "
                                               "ANZAHL, BEMERKUNG) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                                {1, hostile, 17.0, QDate(2026, 12, 31), true, 12.5, qint64(2147483647), QVariant()},
                                kObjekt, kRoutine))
        << dbtest::describe(m_errors);
    // The second row differs from the first in the points the checks ask about: its date has a
    // time, its Boolean is False, and its numbers are nulls that still carry a type. BEMERKUNG is
    // left out and so becomes NULL, which makes two rows with NULL there.
    ASSERT_TRUE(m_db.ExecuteSQL(QStringLiteral("INSERT INTO MITGLIEDER (ID, NAME, GEBURTSTAG, AKTIV, NR, ANZAHL) "
                                               "VALUES (?, ?, ?, ?, ?, ?)"),
                                {2, QStringLiteral("Schulz"), conv::dateTime(QDate(2026, 12, 31), QTime(8, 5, 30)),
                                 false, QVariant(QMetaType(QMetaType::Double)), QVariant(QMetaType(QMetaType::Int))},
                                kObjekt, kRoutine));

    // Dates are stored as day numbers with the time as a fraction. 31 December 2026 is 46387, and
    // 8:05:30 adds 29130 / 86400, about 0.337. So row 1 equals the plain literal, while row 2 lies
    // between 46387 and 46388 and is not found by "<= ?" with the bare date.
    const struct
    {
        const char *what;
        QString where;
        QVariantList values;
        int expected;
    } checks[] = {
        {"date equals a Jet date literal", QStringLiteral("GEBURTSTAG = #12/31/2026#"), {}, 1},
        {"date with time lies within its day",
         QStringLiteral("GEBURTSTAG > #12/31/2026# AND GEBURTSTAG < #1/1/2027#"),
         {},
         1},
        {"date with time equals the literal with time", QStringLiteral("GEBURTSTAG = #12/31/2026 8:05:30 AM#"), {}, 1},
        {"a bound date compares like the literal", QStringLiteral("GEBURTSTAG <= ?"), {QDate(2026, 12, 31)}, 1},
        {"True is stored as -1", QStringLiteral("AKTIV = -1"), {}, 1},
        {"Jet's True finds it", QStringLiteral("AKTIV = True"), {}, 1},
        {"False is stored as 0", QStringLiteral("AKTIV = False"), {}, 1},
        {"a bound Boolean compares like Jet's", QStringLiteral("AKTIV = ?"), {true}, 1},
        {"text with quotes, semicolon and -- stays data", QStringLiteral("NAME = ?"), {hostile}, 1},
        {"the text is not a condition", QStringLiteral("NAME = ?"), {QStringLiteral("' OR '1'='1")}, 0},
        {"null is stored as NULL", QStringLiteral("BEMERKUNG IS NULL"), {}, 2},
        {"a null of a number type is stored as NULL", QStringLiteral("NR IS NULL AND ANZAHL IS NULL"), {}, 1},
        {"numbers keep their value", QStringLiteral("NR = 17 AND BEITRAG = 12.5 AND ANZAHL = 2147483647"), {}, 1},
        {"texts compare without case", QStringLiteral("NAME = 'SCHULZ'"), {}, 1},
    };
    for (const auto &c : checks) {
        SCOPED_TRACE(c.what);
        const DBRecordsetPtr rows = m_db.OpenRecordset(
            QStringLiteral("SELECT count(*) AS N FROM MITGLIEDER WHERE ") + c.where, c.values, kObjekt, kRoutine);
        ASSERT_TRUE(rows) << dbtest::describe(m_errors);
        EXPECT_EQ(rows->FieldValue(QStringLiteral("N")).toInt(), c.expected);
    }
    const DBRecordsetPtr row =
        m_db.OpenRecordset(QStringLiteral("SELECT NAME FROM MITGLIEDER WHERE ID = 1"), kObjekt, kRoutine);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->FieldValue(QStringLiteral("NAME")).toString(), hostile);
    EXPECT_TRUE(hasNoError(m_errors));
}

// A statement made once (the pattern's INSERT) runs for many rows, also after other statements pushed it out of the
// connection's cache, binds like any other and reports its failures with its text.
TEST_F(SqlStatements, AStatementMadeOnceRunsForManyRowsAndReportsLikeAnyOther)
{
    // One statement object for all 300 rows and for the failures below, so what one run leaves
    // behind meets the next.
    const DBStatement insert(
        QStringLiteral("INSERT INTO MITGLIEDER (ID, NAME, GEBURTSTAG, AKTIV, BEMERKUNG) VALUES (?, ?, ?, ?, ?)"));
    for (int id = 1; id <= 300; ++id) {
        // The first byte of the value is zero, and its length is given so that nothing is cut.
        // Every second row is active, which makes the 150 counted later; every third has bytes,
        // the others NULL, so the parameter keeps changing between the two.
        ASSERT_TRUE(m_db.ExecuteNative(insert,
                                       {id, QStringLiteral("Müller %1").arg(id), QDate(2026, 12, 31), id % 2 == 0,
                                        id % 3 == 0 ? QVariant(QByteArray("\x00\x01", 2)) : QVariant()},
                                       kObjekt, kRoutine))
            << dbtest::describe(m_errors);
        EXPECT_EQ(m_db.RecordsAffected(), 1);
        // Enough other statements to push it out of the cache of prepared statements now and then.
        if (id % 100 == 0) {
            // The number is part of the text, not bound, so the 200 queries of a round are 200
            // different statements for the cache. This happens after rows 100, 200 and 300: rows
            // 101 and 201 and the failing runs below come right after it.
            for (int other = 0; other < 200; ++other)
                scalar(QStringLiteral("SELECT %1").arg(other));
        }
    }
    EXPECT_EQ(rowCount(QStringLiteral("MITGLIEDER")), 300);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM MITGLIEDER WHERE AKTIV = -1")), QVariant(150));
    EXPECT_EQ(scalar(QStringLiteral("SELECT NAME FROM MITGLIEDER WHERE ID = 7")), QVariant(QStringLiteral("Müller 7")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM MITGLIEDER WHERE GEBURTSTAG = ?"), {QDate(2026, 12, 31)}),
              QVariant(300));
    EXPECT_EQ(scalar(QStringLiteral("SELECT BEMERKUNG FROM MITGLIEDER WHERE ID = 3")),
              QVariant(QByteArray("\x00\x01", 2)));
    EXPECT_TRUE(hasNoError(m_errors));

    // Row 7 exists since the loop, so the key collides. The number 301 is still free, so the
    // second row can only fail because three of its five values are missing.
    const struct
    {
        const char *what;
        QVariantList values;
    } failures[] = {
        {"a key that is taken", {7, QStringLiteral("Doppelt"), QVariant(), false, QVariant()}},
        {"too few values", {301, QStringLiteral("Kurz")}},
    };
    for (const auto &f : failures) {
        SCOPED_TRACE(f.what);
        m_errors.Clear();
        EXPECT_FALSE(m_db.ExecuteNative(insert, f.values, kObjekt, kRoutine));
        EXPECT_TRUE(hasOneError(m_errors, kObjekt, kRoutine));
        EXPECT_EQ(m_errors.Item(1)->Zusatz, insert.SQL());
        // The last run that worked affected one row; a failed run must not go on showing that
        // count.
        EXPECT_EQ(m_db.RecordsAffected(), 0);
    }
    EXPECT_EQ(rowCount(QStringLiteral("MITGLIEDER")), 300);
}

// Values that their owner makes on the spot, each in the place of the one before, are written as they were made,
// also when the owner reuses its buffer for the next value: a bound value no longer depends on where it was made.
TEST_F(SqlStatements, ValuesMadeOnTheSpotAreWrittenAsTheyWereMade)
{
    // Makes its values only when they are asked for and hands each back in the caller's own
    // variant, so a value is gone as soon as the next one is made. The layer must have what it
    // needs of a value before it asks for another.
    class MadeValues final : public DBBoundValues
    {
    public:
        explicit MadeValues(int id) : m_id(id) {}
        int count() const override { return 5; }
        const QVariant &at(int position, QVariant &computed) const override
        {
            switch (position) {
            case 0:
                return computed = m_id;
            case 1:
                // Fills the buffer with a letter that depends on the number: 1 gives 'b', and 30
                // gives 30 % 26 = 4, so 'e'.
                m_bytes.fill(char('a' + m_id % 26));
                return computed = m_bytes;
            case 2:
                return computed = QStringLiteral("Gemacht %1").arg(m_id);
            case 3:
                // Overwrites the buffer behind the bytes of position 1. By then the variant holds
                // the text of position 2 and no longer shares the buffer, so the fill can happen
                // in the same memory. A binding that still pointed there would store '#'
                // characters instead of the letters.
                m_bytes.fill('#');
                return computed = QDate(2026, 12, 31);
            default:
                return computed = m_id % 2 == 0;
            }
        }

    private:
        int m_id;
        mutable QByteArray m_bytes{64, '\0'};
    };
    const DBStatement insert(
        QStringLiteral("INSERT INTO MITGLIEDER (ID, BEMERKUNG, NAME, GEBURTSTAG, AKTIV) VALUES (?, ?, ?, ?, ?)"));
    for (int id = 1; id <= 30; ++id)
        ASSERT_TRUE(m_db.ExecuteNative(insert, MadeValues(id), kObjekt, kRoutine)) << dbtest::describe(m_errors);
    // Rows 1 and 2 differ in AKTIV, and 30 is the last one, after which no further run could cover
    // up a wrong value.
    for (int id : {1, 2, 30}) {
        SCOPED_TRACE(id);
        const DBRecordsetPtr row =
            m_db.OpenRecordset(QStringLiteral("SELECT * FROM MITGLIEDER WHERE ID = ?"), {id}, kObjekt, kRoutine);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->FieldValue(QStringLiteral("BEMERKUNG")), QVariant(QByteArray(64, char('a' + id % 26))));
        EXPECT_EQ(row->FieldValue(QStringLiteral("NAME")).toString(), QStringLiteral("Gemacht %1").arg(id));
        EXPECT_EQ(row->FieldValue(QStringLiteral("GEBURTSTAG")).toDate(), QDate(2026, 12, 31));
        EXPECT_EQ(row->FieldValue(QStringLiteral("AKTIV")).toBool(), id % 2 == 0);
    }
    EXPECT_TRUE(hasNoError(m_errors));
}

// A statement run again binds only the values that differ from its run before: each row must still be written with
// exactly its own values, whatever the parameter held. The column without a declared type keeps the kind bound.
TEST_F(SqlStatements, EachRunWritesItsOwnValuesWhateverTheRunBeforeBound)
{
    // A and B have no declared type, so SQLite converts nothing on storing: an integer 0 stays 0
    // and a floating 0.0 stays 0.0. The quote() used for reading shows the difference.
    ASSERT_TRUE(m_db.ExecuteNative(QStringLiteral("CREATE TABLE GEBUNDEN (ID INTEGER, A, B)"), {}, kObjekt, kRoutine));
    const DBStatement insert(QStringLiteral("INSERT INTO GEBUNDEN (ID, A, B) VALUES (?, ?, ?)"));
    const QString longText = QStringLiteral("x").repeated(200);
    // The order of the rows is the test. Equal neighbours are runs where binding can be skipped;
    // neighbours equal in value but not in kind, such as 0 and 0.0 or 46387.0 and 46387, are runs
    // where skipping would store the wrong kind. Rows put between or removed change what is
    // checked, and also which run gets number 10.
    const struct
    {
        QVariant a;
        const char *written; // quote(A); nullptr: the run fails
    } runs[] = {
        {0, "0"},
        {0, "0"},
        {0.0, "0.0"},
        {0.0, "0.0"},
        {-0.0, "0.0"},
        {false, "0"}, // false is bound as 0, as the integer before it
        {true, "-1"},
        {-1, "-1"},
        {QVariant(), "NULL"},
        {QVariant(QMetaType(QMetaType::Int)), "NULL"},
        {QString(), "''"}, // a text without characters, as Qt holds it
        {QStringLiteral(""), "''"},
        {QStringLiteral(""), "''"},
        {QStringLiteral("Müller"), "'Müller'"},
        {QStringLiteral("Müller"), "'Müller'"},
        {QStringLiteral(""), "''"},
        {longText, nullptr}, // longer than the connection allows: refused, the parameter left unbound
        {QStringLiteral(""), "''"},
        {conv::dateTime(QDate(2026, 12, 31)), "46387.0"},
        {QDate(2026, 12, 31), "46387.0"},
        {qint64(46387), "46387"},
        {QByteArray("\x00\x01", 2), "X'0001'"},
        {QByteArray("\x00\x01", 2), "X'0001'"},
        {2.5, "2.5"},
    };
    sqlite3 *handle = m_db.database()->handle();
    // With -1 sqlite3_limit only returns the limit and leaves it as it is.
    const int usualLength = sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, -1);
    QStringList expected;
    for (size_t i = 0; i < std::size(runs); ++i) {
        const int id = int(i) + 1;
        SCOPED_TRACE(id);
        // B keeps its value from run to run; the table's structure changes once on the way, so that SQLite prepares
        // the statement anew with the values it holds.
        if (id == 10) {
            ASSERT_TRUE(m_db.ExecuteNative(QStringLiteral("ALTER TABLE GEBUNDEN ADD COLUMN C"), {}, kObjekt, kRoutine));
        }
        // Set anew on every run, so only the long text meets the limit of 100 against its 200
        // characters. The run after it binds the empty text of the run before it again: a layer
        // that still took that one for bound would store NULL, because the refused run left the
        // parameter empty.
        sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, runs[i].a == longText ? 100 : usualLength);
        const bool written = m_db.ExecuteNative(insert, {id, runs[i].a, 7}, kObjekt, kRoutine);
        EXPECT_EQ(written, runs[i].written != nullptr) << dbtest::describe(m_errors);
        // Only runs that were written are expected in the table, each as number, quoted A and
        // quoted B; run 3, for example, gives "3 0.0 7".
        if (written)
            expected << QStringLiteral("%1 %2 7").arg(id).arg(QString::fromUtf8(runs[i].written));
        m_errors.Clear();
    }
    // The rows are read back under the usual limit again.
    sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, usualLength);
    QStringList stored;
    EXPECT_TRUE(m_db.ReadRowsNative(QStringLiteral("SELECT ID || ' ' || quote(A) || ' ' || quote(B) FROM GEBUNDEN "
                                                   "ORDER BY ID"),
                                    {}, kObjekt, kRoutine, [&](const DBRow &row) {
                                        stored << row.value(0).toString();
                                        return true;
                                    }));
    EXPECT_EQ(stored, expected);
}

// The statement whose rows are being read is refused for a run of its own text, even with the values it holds.
TEST_F(SqlStatements, AStatementStillReadingIsRefusedForItsOwnTextAgain)
{
    for (int id = 1; id <= 3; ++id)
        ASSERT_TRUE(insertMember(id, QStringLiteral("Name %1").arg(id)));
    const QString select = QStringLiteral("SELECT ID FROM MITGLIEDER WHERE ID >= ? ORDER BY ID");
    // Starts as true so that the check fails if the inner reading never took place.
    bool inner = true;
    bool asked = false;
    EXPECT_TRUE(m_db.ReadRowsNative(select, {1}, kObjekt, kRoutine, [&](const DBRow &) {
        // Asks on the first row only; with three rows, asking each time would leave three entries
        // instead of the one expected. The inner reading reports under a routine name of its own,
        // so its entry cannot be mistaken for one of the outer reading.
        if (!asked) {
            asked = true;
            inner =
                m_db.ReadRowsNative(select, {1}, kObjekt, QStringLiteral("inner"), [](const DBRow &) { return true; });
        }
        return true;
    }));
    EXPECT_FALSE(inner);
    EXPECT_TRUE(hasOneError(m_errors, kObjekt, QStringLiteral("inner")));
}

// Texts bound to a statement whose rows are still being read stay bound while statements run for each row.
TEST_F(SqlStatements, StatementsRunWhileRowsAreReadLeaveTheReadingsValuesAlone)
{
    // The numbers are padded to three digits because the range below compares texts: without the
    // zeros "Name 9" would come after "Name 49". With them 010 to 049 are 49 - 10 + 1 = 40 rows.
    for (int id = 1; id <= 60; ++id)
        ASSERT_TRUE(insertMember(id, QStringLiteral("Name %1").arg(id, 3, 10, QLatin1Char('0'))));
    const DBStatement update(QStringLiteral("UPDATE MITGLIEDER SET BEMERKUNG = ? WHERE ID = ?"));
    int visited = 0;
    EXPECT_TRUE(m_db.ReadRows(
        QStringLiteral("SELECT ID FROM MITGLIEDER WHERE NAME >= ? AND NAME <= ? ORDER BY ID"),
        {QStringLiteral("Name 010"), QStringLiteral("Name 049")}, kObjekt, kRoutine, [&](DBRecordset &row) {
            ++visited;
            // Returns the result of the update, so a failing one is passed back to the reading.
            // The update changes only BEMERKUNG, which the query neither filters nor sorts by; a
            // different count would therefore mean that the two bound names were lost on the way.
            return m_db.ExecuteNative(update, {QStringLiteral("gelesen ").repeated(20), row.Value(0)}, kObjekt,
                                      kRoutine);
        }));
    EXPECT_EQ(visited, 40);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM MITGLIEDER WHERE BEMERKUNG IS NOT NULL")), QVariant(40));
    EXPECT_TRUE(hasNoError(m_errors));
}

TEST_F(SqlStatements, AnInjectionAttemptBoundAsValueChangesNothing)
{
    ASSERT_TRUE(insertMember(1, QStringLiteral("Meier")));
    ASSERT_TRUE(insertMember(2, QStringLiteral("Schulz")));
    const QString attack = QStringLiteral("x'; DROP TABLE MITGLIEDER; --");
    // Deleting no row is a success: the text is compared as a whole with the names and matches
    // none.
    EXPECT_TRUE(m_db.ExecuteSQL(QStringLiteral("DELETE FROM MITGLIEDER WHERE NAME = ?"), {attack}, kObjekt, kRoutine));
    EXPECT_EQ(m_db.RecordsAffected(), 0);
    EXPECT_TRUE(m_db.ExecuteSQL(QStringLiteral("UPDATE MITGLIEDER SET BEMERKUNG = ? WHERE ID = 1"), {attack}, kObjekt,
                                kRoutine));
    EXPECT_TRUE(m_db.TableExists(QStringLiteral("MITGLIEDER")));
    EXPECT_EQ(rowCount(QStringLiteral("MITGLIEDER")), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT BEMERKUNG FROM MITGLIEDER WHERE ID = 1")).toString(), attack);
    EXPECT_TRUE(hasNoError(m_errors));
}

TEST_F(SqlStatements, RecordsAffectedCountsTheRowsOfTheLastStatementOnly)
{
    for (int id = 1; id <= 3; ++id)
        ASSERT_TRUE(insertMember(id, QStringLiteral("Name %1").arg(id)));
    // The rows build on each other: of the three members, two have ID >= 2, and the inserted
    // fourth is what makes the last delete count 4. The star in that delete is Jet's way of
    // writing it.
    const struct
    {
        const char *what;
        QString sql;
        qint64 expected;
    } cases[] = {
        {"update of two rows", QStringLiteral("UPDATE MITGLIEDER SET AKTIV = True WHERE ID >= 2"), 2},
        {"delete of no row", QStringLiteral("DELETE FROM MITGLIEDER WHERE ID = 99"), 0},
        {"insert of one row", QStringLiteral("INSERT INTO MITGLIEDER (ID, NAME) VALUES (4, 'Vier')"), 1},
        // Statements that change no rows must not report the count of the insert before them.
        {"index creation", QStringLiteral("CREATE INDEX NEU ON MITGLIEDER (NR)"), 0},
        {"select", QStringLiteral("SELECT * FROM MITGLIEDER"), 0},
        {"delete of all rows", QStringLiteral("DELETE * FROM MITGLIEDER"), 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(m_db.ExecuteSQL(c.sql, kObjekt, kRoutine)) << dbtest::describe(m_errors);
        EXPECT_EQ(m_db.RecordsAffected(), c.expected);
    }
    // The good insert sets the count to 1 first, so the 0 after the failed one cannot be a value
    // left over from earlier.
    ASSERT_TRUE(insertMember(5, QStringLiteral("Fünf")));
    EXPECT_FALSE(insertMember(5, QStringLiteral("Doppelt")));
    EXPECT_EQ(m_db.RecordsAffected(), 0) << "a failed statement affects no rows";
}

TEST_F(SqlStatements, AFailingStatementIsReportedOnceWithItsTextAndChangesNothing)
{
    for (int id = 1; id <= 3; ++id)
        ASSERT_TRUE(insertMember(id, QStringLiteral("Name %1").arg(id)));
    // The cases share three members and rely on none of them getting through. In the case with the
    // comment, the first semicolon belongs to the comment and ends nothing; the one on the next
    // line does. So looking for a semicolon at the end of a line is not enough to find the second
    // statement.
    const struct
    {
        const char *what;
        QString sql;
        QVariantList values;
    } cases[] = {
        // The first row would change, the second collides with a key: the statement changes none.
        {"key collision in the middle", QStringLiteral("UPDATE MITGLIEDER SET ID = 3, NAME = 'x'"), {}},
        {"two statements in one call",
         QStringLiteral("INSERT INTO MITGLIEDER (ID, NAME) VALUES (9, 'Neu'); DELETE FROM MITGLIEDER"),
         {}},
        {"two statements, the second behind a comment",
         QStringLiteral("DELETE FROM MITGLIEDER WHERE ID = 1 -- ;\n; DELETE FROM MITGLIEDER"),
         {}},
        {"unknown table", QStringLiteral("DELETE FROM GIBTESNICHT"), {}},
        {"unknown column", QStringLiteral("UPDATE MITGLIEDER SET GIBTESNICHT = 1"), {}},
        {"syntax error", QStringLiteral("UPDATE MITGLIEDER SET"), {}},
        {"too few values", QStringLiteral("UPDATE MITGLIEDER SET NAME = ? WHERE ID = ?"), {QStringLiteral("x")}},
        {"too many values", QStringLiteral("DELETE FROM MITGLIEDER WHERE ID = ?"), {1, 2}},
        {"empty statement", QStringLiteral("  "), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        m_errors.Clear();
        EXPECT_FALSE(m_db.ExecuteSQL(c.sql, c.values, kObjekt, kRoutine));
        ASSERT_TRUE(hasOneError(m_errors, kObjekt, kRoutine));
        // The entry carries the text as the caller wrote it, also when it holds two statements or
        // cannot be parsed.
        EXPECT_EQ(m_errors.Item(1)->Zusatz, c.sql);
        EXPECT_EQ(rowCount(QStringLiteral("MITGLIEDER")), 3);
        // Counts names as well as rows, because an update that got through halfway would leave
        // three rows but write 'x' into some of them.
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM MITGLIEDER WHERE substr(NAME, 1, 4) = 'Name'")).toInt(),
                  3);
    }
    // One statement with its closing semicolon is fine.
    m_errors.Clear();
    EXPECT_TRUE(m_db.ExecuteSQL(QStringLiteral("DELETE FROM MITGLIEDER WHERE ID = 3;"), kObjekt, kRoutine));
    EXPECT_EQ(m_db.RecordsAffected(), 1);
    EXPECT_TRUE(hasNoError(m_errors));
}

// ---------------------------------------------------------------------------------------------------------------
// Transactions

class Transactions : public DbFixture
{
protected:
    // Gives the names in the order of their numbers. If the query fails the list is empty, just as
    // for an empty table; the difference shows only in m_errors, so a caller expecting an empty
    // list has to check that too.
    QStringList names()
    {
        QStringList result;
        const DBRecordsetPtr rows =
            m_db.OpenRecordset(QStringLiteral("SELECT NAME FROM MITGLIEDER ORDER BY ID"), kObjekt, kRoutine);
        for (; rows && !rows->Eof(); rows->MoveNext())
            result << rows->FieldValue(QStringLiteral("NAME")).toString();
        return result;
    }
};

TEST_F(Transactions, NestLikeJet)
{
    // Each step returns whether it worked, and remaining lists the names left at the end. In the
    // case with three levels A, B and C are written at levels 1, 2 and 3; the commit hands C to
    // level 2, the rollback drops B and C together, and the last commit keeps A.
    const struct
    {
        const char *what;
        std::vector<std::function<bool()>> steps;
        QStringList remaining;
    } cases[] = {
        {"begin, begin, commit, rollback leaves nothing",
         {[this] { return m_db.BeginTrans() && insertMember(1, QStringLiteral("A")); },
          [this] { return m_db.BeginTrans() && insertMember(2, QStringLiteral("B")); },
          [this] { return m_db.CommitTrans(); }, [this] { return m_db.RollbackTrans(); }},
         {}},
        {"an inner rollback keeps the outer work",
         {[this] { return m_db.BeginTrans() && insertMember(1, QStringLiteral("A")); },
          [this] { return m_db.BeginTrans() && insertMember(2, QStringLiteral("B")); },
          [this] { return m_db.RollbackTrans() && insertMember(3, QStringLiteral("C")); },
          [this] { return m_db.CommitTrans(); }},
         {QStringLiteral("A"), QStringLiteral("C")}},
        {"three levels: the middle rollback takes the committed innermost work along",
         {[this] { return m_db.BeginTrans() && insertMember(1, QStringLiteral("A")); },
          [this] { return m_db.BeginTrans() && insertMember(2, QStringLiteral("B")); },
          [this] { return m_db.BeginTrans() && insertMember(3, QStringLiteral("C")); },
          [this] { return m_db.CommitTrans(); }, [this] { return m_db.RollbackTrans(); },
          [this] { return m_db.CommitTrans(); }},
         {QStringLiteral("A")}},
        {"work after an inner commit stays with the outer transaction",
         {[this] { return m_db.BeginTrans(); },
          [this] { return m_db.BeginTrans() && insertMember(1, QStringLiteral("A")); },
          [this] { return m_db.CommitTrans() && insertMember(2, QStringLiteral("B")); },
          [this] { return m_db.CommitTrans(); }},
         {QStringLiteral("A"), QStringLiteral("B")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // No transaction is open at this point, so the table is emptied for good and the next case
        // can use the same numbers again.
        ASSERT_TRUE(m_db.ExecuteSQL(QStringLiteral("DELETE FROM MITGLIEDER"), kObjekt, kRoutine));
        for (const auto &step : c.steps)
            EXPECT_TRUE(step()) << dbtest::describe(m_errors);
        EXPECT_EQ(m_db.TransactionLevel(), 0);
        EXPECT_EQ(names(), c.remaining);
        EXPECT_TRUE(hasNoError(m_errors));
    }
}

// What waits on the work open now (a file a delete put aside) learns how the work ended: once its level is rolled
// back, or once the outermost transaction commits what it holds; outside a transaction at once.
TEST_F(Transactions, WhatWaitsOnTheWorkLearnsHowItEnded)
{
    QStringList heard;
    // Registers a listener at whatever level is open when the step runs, and returns true only to
    // fit into the list of steps.
    const auto wait = [&] {
        m_db.whenWorkEnds(
            [&heard](bool committed) { heard << (committed ? QStringLiteral("stands") : QStringLiteral("goes")); });
        return true;
    };
    // Writes into the same list as the listeners, so the expected lists fix not only how the work
    // ended but also between which steps the news came.
    const auto mark = [&](const char *step) {
        heard << QString::fromLatin1(step);
        return true;
    };
    // In the case of the inner commit the listener is registered at level 2. The first commit
    // tells it nothing, so "inner committed" comes first; the second commit ends the outermost
    // level, and only then "stands" follows. After an inner rollback the order is reversed,
    // because that work can no longer be saved.
    const struct
    {
        const char *what;
        std::vector<std::function<bool()>> steps;
        QStringList heard;
    } cases[] = {
        {"outside a transaction", {wait}, {QStringLiteral("stands")}},
        {"a commit",
         {[this] { return m_db.BeginTrans(); }, wait, [&] { return mark("begun"); },
          [this] { return m_db.CommitTrans(); }},
         {QStringLiteral("begun"), QStringLiteral("stands")}},
        {"an inner commit waits for the outermost",
         {[this] { return m_db.BeginTrans() && m_db.BeginTrans(); }, wait, [this] { return m_db.CommitTrans(); },
          [&] { return mark("inner committed"); }, [this] { return m_db.CommitTrans(); }},
         {QStringLiteral("inner committed"), QStringLiteral("stands")}},
        {"an inner rollback ends it at once, whatever the outer one does",
         {[this] { return m_db.BeginTrans() && m_db.BeginTrans(); }, wait, [this] { return m_db.RollbackTrans(); },
          [&] { return mark("inner rolled back"); }, [this] { return m_db.CommitTrans(); }},
         {QStringLiteral("goes"), QStringLiteral("inner rolled back")}},
        {"an outer rollback takes the committed inner work along",
         {[this] { return m_db.BeginTrans() && m_db.BeginTrans(); }, wait,
          [this] { return m_db.CommitTrans() && m_db.RollbackTrans(); }},
         {QStringLiteral("goes")}},
        {"waiting on the outer level, not on an inner one begun later",
         {[this] { return m_db.BeginTrans(); }, wait, [this] { return m_db.BeginTrans() && m_db.RollbackTrans(); },
          [&] { return mark("inner rolled back"); }, [this] { return m_db.CommitTrans(); }},
         {QStringLiteral("inner rolled back"), QStringLiteral("stands")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        for (const auto &step : c.steps)
            EXPECT_TRUE(step()) << dbtest::describe(m_errors);
        // With no level left open, no listener is still waiting that could write into the list of
        // the next case.
        EXPECT_EQ(m_db.TransactionLevel(), 0);
        EXPECT_EQ(heard, c.heard);
        EXPECT_TRUE(hasNoError(m_errors));
    }
    // Closed with the work open: it does not stand.
    heard.clear();
    ASSERT_TRUE(m_db.BeginTrans());
    wait();
    m_db.CloseIt();
    EXPECT_EQ(heard, QStringList{QStringLiteral("goes")});
}

TEST_F(Transactions, CommitOrRollbackWithoutBeginIsReported)
{
    EXPECT_FALSE(m_db.CommitTrans());
    EXPECT_TRUE(hasOneError(m_errors, layerObject, QStringLiteral("CommitTrans")));
    m_errors.Clear();
    EXPECT_FALSE(m_db.RollbackTrans());
    EXPECT_TRUE(hasOneError(m_errors, layerObject, QStringLiteral("RollbackTrans")));
    // A call too many must not push the level below zero, or the next begin would not count as the
    // outermost one.
    EXPECT_EQ(m_db.TransactionLevel(), 0);

    // After a begin and its commit, one more commit is again one too many.
    m_errors.Clear();
    ASSERT_TRUE(m_db.BeginTrans());
    ASSERT_TRUE(m_db.CommitTrans());
    EXPECT_FALSE(m_db.CommitTrans());
    EXPECT_TRUE(hasOneError(m_errors, layerObject, QStringLiteral("CommitTrans")));
}

// A scope taken on behalf of a caller (the counters, the structure changes) reports a failing step under the
// caller's names, so that the entry tells which request failed; one the business code takes reports under the
// layer's own.
TEST_F(Transactions, AScopeReportsAFailingStepUnderItsCallersNames)
{
    const struct
    {
        const char *what;
        // Makes the scope on request instead of holding one in the table, so each round decides
        // when it begins and when its destructor runs.
        std::function<std::unique_ptr<DBTransaction>()> take;
        QString objekt;
        QString beginRoutine;
        QString rollbackRoutine;
    } cases[] = {
        {"the business code's scope", [this] { return std::make_unique<DBTransaction>(&m_db); }, layerObject,
         QStringLiteral("BeginTrans"), QStringLiteral("RollbackTrans")},
        {"a scope for a caller", [this] { return std::make_unique<DBTransaction>(&m_db, kObjekt, kRoutine); }, kObjekt,
         kRoutine, kRoutine},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        {
            // The block ends the scope before the check after it: the destructor tries to roll
            // back, finds nothing to end and reports that. Inside the block nothing has been
            // reported yet.
            const std::unique_ptr<DBTransaction> transaction = c.take();
            ASSERT_TRUE(transaction->begun());
            // Ended behind the scope's back: the scope's own rollback finds no transaction.
            ASSERT_TRUE(m_db.RollbackTrans());
            EXPECT_TRUE(hasNoError(m_errors));
        }
        EXPECT_TRUE(hasOneError(m_errors, c.objekt, c.rollbackRoutine));
        m_errors.Clear();
    }
    m_db.CloseIt();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The scope is a temporary and is destroyed at the end of this line. One that never began
        // must not try a rollback when it goes; that would add a second entry to the one from the
        // begin.
        EXPECT_FALSE(c.take()->begun());
        EXPECT_TRUE(hasOneError(m_errors, c.objekt, c.beginRoutine));
        m_errors.Clear();
    }
}

// The business code rolls back when the error collection holds an entry; the rollback must then restore the table
// and add no entry of its own, also when SQLite already ended the transaction because of the failure.
TEST_F(Transactions, AFailedStatementFollowedByRollbackLeavesTheTableAsBefore)
{
    ASSERT_TRUE(insertMember(1, QStringLiteral("Alt")));
    // The field depth says how many levels are open when the statement fails. "OR ROLLBACK" makes
    // SQLite end its whole transaction, whatever the number of levels, while the layer still has
    // depth rollbacks to come.
    const struct
    {
        const char *what;
        int depth;
        QString failing; // native, so that SQLite's own "OR ROLLBACK" can end the transaction
    } cases[] = {
        {"key collision, one level", 1, QStringLiteral("INSERT INTO MITGLIEDER (ID, NAME) VALUES (1, 'x')")},
        {"key collision, two levels", 2, QStringLiteral("INSERT INTO MITGLIEDER (ID, NAME) VALUES (1, 'x')")},
        {"SQLite ends the transaction itself, one level", 1,
         QStringLiteral("INSERT OR ROLLBACK INTO MITGLIEDER (ID, NAME) VALUES (1, 'x')")},
        {"SQLite ends the transaction itself, two levels", 2,
         QStringLiteral("INSERT OR ROLLBACK INTO MITGLIEDER (ID, NAME) VALUES (1, 'x')")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        m_errors.Clear();
        // Each level inserts a row with a number of its own, 10 and 11, and changes the old row
        // too, so the rollback has both something to remove and something to restore.
        for (int level = 0; level < c.depth; ++level) {
            ASSERT_TRUE(m_db.BeginTrans());
            ASSERT_TRUE(insertMember(10 + level, QStringLiteral("Neu")));
            ASSERT_TRUE(m_db.ExecuteSQL(QStringLiteral("UPDATE MITGLIEDER SET NAME = 'Geändert' WHERE ID = 1"), kObjekt,
                                        kRoutine));
        }
        EXPECT_FALSE(m_db.ExecuteNative(c.failing, {}, kObjekt, kRoutine));
        // With two levels and "OR ROLLBACK", SQLite has no transaction left when the first call
        // comes; both calls must still succeed and bring the level down to 0, because the business
        // code makes one for every begin.
        for (int level = 0; level < c.depth; ++level)
            EXPECT_TRUE(m_db.RollbackTrans());
        EXPECT_EQ(m_db.TransactionLevel(), 0);
        EXPECT_TRUE(hasOneError(m_errors, kObjekt, kRoutine));
        EXPECT_EQ(names(), QStringList{QStringLiteral("Alt")});

        // The layer is in step with SQLite again: a new transaction commits.
        m_errors.Clear();
        ASSERT_TRUE(m_db.BeginTrans());
        ASSERT_TRUE(insertMember(2, QStringLiteral("Danach")));
        ASSERT_TRUE(m_db.CommitTrans());
        EXPECT_EQ(names(), (QStringList{QStringLiteral("Alt"), QStringLiteral("Danach")}));
        // Leaves only "Alt" for the next case, which expects exactly that name after its rollback.
        ASSERT_TRUE(m_db.ExecuteSQL(QStringLiteral("DELETE FROM MITGLIEDER WHERE ID = 2"), kObjekt, kRoutine));
        EXPECT_TRUE(hasNoError(m_errors));
    }
}

TEST_F(Transactions, ClosingWithAnOpenTransactionRollsItBack)
{
    ASSERT_TRUE(insertMember(1, QStringLiteral("Alt")));
    ASSERT_TRUE(m_db.BeginTrans());
    ASSERT_TRUE(insertMember(2, QStringLiteral("Neu")));
    ASSERT_TRUE(m_db.BeginTrans());
    ASSERT_TRUE(insertMember(3, QStringLiteral("Neuer")));
    m_db.CloseIt();
    // Two levels were open, so a close that ended only the inner one would show here or in the
    // names read after opening again.
    EXPECT_EQ(m_db.TransactionLevel(), 0);
    EXPECT_TRUE(hasNoError(m_errors));

    ASSERT_TRUE(m_db.OpenIt(m_path, false, true));
    EXPECT_EQ(names(), QStringList{QStringLiteral("Alt")});
}

// The outermost transaction takes the write lock at once, so that two users never both read and then block each
// other's writes.
TEST_F(Transactions, TheOutermostTransactionHoldsTheWriteLockFromItsBegin)
{
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(m_path.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_TRUE(m_db.BeginTrans());
    // This connection has no busy timeout set, so it gets SQLITE_BUSY at once instead of waiting.
    // The layer has written nothing yet: the lock comes from the begin alone.
    EXPECT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_BUSY);
    EXPECT_EQ(sqlite3_exec(other, "SELECT count(*) FROM MITGLIEDER", nullptr, nullptr, nullptr), SQLITE_OK)
        << "readers are not blocked";
    ASSERT_TRUE(m_db.CommitTrans());
    // With the commit the lock is free again. The ROLLBACK in the same text keeps this connection
    // from holding it in turn.
    EXPECT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
}

TEST_F(Transactions, TheConnectionKeepsARollbackJournal)
{
    // In this mode SQLite deletes the journal at the end of a transaction. The cases on opening
    // rely on that when they take a missing "-journal" file as the sign that nothing is left to
    // undo.
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
    EXPECT_GT(scalar(QStringLiteral("PRAGMA busy_timeout")).toInt(), 1000);
}

// ---------------------------------------------------------------------------------------------------------------
// Parts of SQL text

using SqlText = DbFixture;

TEST_F(SqlText, ADateTextWorksBetweenHashesAndBetweenApostrophes)
{
    // The dates cover a time of day, a leap day at midnight and two days before the start of the
    // day numbers, where the fraction for the time meets a negative number.
    const QDateTime dates[] = {
        conv::dateTime(QDate(2026, 12, 31), QTime(8, 5, 30)),
        conv::dateTime(QDate(1960, 2, 29), QTime(0, 0)),
        conv::dateTime(QDate(1899, 12, 29), QTime(6, 0)), // before day 0: a negative serial
        conv::dateTime(QDate(1850, 7, 1), QTime(23, 59, 59)),
    };
    int id = 0;
    for (const QDateTime &date : dates) {
        SCOPED_TRACE(date.toString(Qt::ISODate).toStdString());
        ++id;
        ASSERT_TRUE(m_db.ExecuteSQL(QStringLiteral("INSERT INTO MITGLIEDER (ID, GEBURTSTAG) VALUES (?, ?)"), {id, date},
                                    kObjekt, kRoutine));
        // The text comes without delimiters; the conditions below put it between the layer's own
        // delimiter and between apostrophes, and both must find the same row.
        const QString text = m_db.SQLDate(date);
        const QString delimiter = m_db.SQLDateDelimiter();
        const QString conditions[] = {
            QStringLiteral("GEBURTSTAG = ") + delimiter + text + delimiter,
            QStringLiteral("GEBURTSTAG = '") + text + QLatin1Char('\''),
            QStringLiteral("GEBURTSTAG >= ") + delimiter + text + delimiter + QStringLiteral(" AND GEBURTSTAG <= '") +
                text + QLatin1Char('\''),
        };
        for (const QString &condition : conditions) {
            SCOPED_TRACE(condition.toStdString());
            const DBRecordsetPtr rows = m_db.OpenRecordset(
                QStringLiteral("SELECT ID, GEBURTSTAG FROM MITGLIEDER WHERE ") + condition, kObjekt, kRoutine);
            ASSERT_TRUE(rows) << dbtest::describe(m_errors);
            // The rows of the earlier dates are still in the table, so one hit with the right
            // number means that the text matched this date and no other.
            ASSERT_EQ(rows->RecordCount(), 1);
            EXPECT_EQ(rows->FieldValue(QStringLiteral("ID")).toInt(), id);
            EXPECT_EQ(rows->FieldValue(QStringLiteral("GEBURTSTAG")).toDateTime(), date);
        }
    }
}

TEST_F(SqlText, NumbersAndTextsGoIntoStatementsUnchanged)
{
    // German regional settings are in force; the SQL text of a number still has a decimal point.
    const double numbers[] = {12.5, -3, 1e6, 1234567, 0.1, 1e-7, 1234567.89, -0.5};
    int id = 0;
    for (const double number : numbers) {
        SCOPED_TRACE(number);
        ++id;
        ASSERT_TRUE(m_db.ExecuteSQL(QStringLiteral("INSERT INTO MITGLIEDER (ID, BEITRAG) VALUES (?, ?)"), {id, number},
                                    kObjekt, kRoutine));
        const DBRecordsetPtr rows = m_db.OpenRecordset(
            QStringLiteral("SELECT ID FROM MITGLIEDER WHERE BEITRAG = ") + m_db.SQLNumber(number), kObjekt, kRoutine);
        ASSERT_TRUE(rows) << dbtest::describe(m_errors);
        ASSERT_EQ(rows->RecordCount(), 1);
        EXPECT_EQ(rows->FieldValue(QStringLiteral("ID")).toInt(), id);
        EXPECT_EQ(m_db.MakeDBBetrag(number), m_db.SQLNumber(number));
    }
    // SQLString prepares only the inside of the text; the caller adds the apostrophes around it.
    // Both apostrophes of the name have to be doubled, or the first would end the text early and
    // the statement would fail.
    const QString name = QStringLiteral("D'Angelo's");
    ASSERT_TRUE(m_db.ExecuteSQL(QStringLiteral("UPDATE MITGLIEDER SET NAME = '") + m_db.SQLString(name) +
                                    QStringLiteral("' WHERE ID = 1"),
                                kObjekt, kRoutine));
    EXPECT_EQ(scalar(QStringLiteral("SELECT NAME FROM MITGLIEDER WHERE ID = 1")).toString(), name);
    // The pattern writes its apostrophe doubled by hand and takes only the wildcard from the
    // layer. It finds the row renamed above, the only one with a name.
    const DBRecordsetPtr like = m_db.OpenRecordset(QStringLiteral("SELECT ID FROM MITGLIEDER WHERE NAME LIKE 'D''Ang") +
                                                       m_db.SQLWildcard() + QLatin1Char('\''),
                                                   kObjekt, kRoutine);
    ASSERT_TRUE(like);
    EXPECT_EQ(like->RecordCount(), 1);
}

// ---------------------------------------------------------------------------------------------------------------
// Stopwatch

TEST(DBStopwatchTest, AddsUpRunningTimeOnlyAndResets)
{
    DBStopwatch watch;
    EXPECT_EQ(watch.ElapsedTime(), 0.0);
    watch.Start();
    QThread::msleep(20);
    const double running = watch.ElapsedTime();
    // Times are in seconds, and the lower bound leaves one millisecond of play below the 20 slept.
    // There is no upper bound, because a busy machine may sleep much longer.
    EXPECT_GE(running, 0.019);
    watch.Stop();
    const double stopped = watch.ElapsedTime();
    QThread::msleep(20);
    // Exact equality is meant: a stopped watch returns a stored time and does not read the clock
    // again.
    EXPECT_EQ(watch.ElapsedTime(), stopped) << "no time passes while stopped";
    watch.Start();
    QThread::msleep(10);
    // Compared with the time before the second start, so a Start that began again at zero would
    // fail: about 0.010 is less than 0.020 + 0.009.
    EXPECT_GE(watch.ElapsedTime(), stopped + 0.009) << "a new start adds to the time before";
    EXPECT_TRUE(watch.ElapsedTimeText().contains(QLatin1Char(',')));
    EXPECT_TRUE(watch.ElapsedTimeText().endsWith(QStringLiteral(" s")));
    watch.Stop();
    watch.Reset();
    EXPECT_EQ(watch.ElapsedTime(), 0.0);
    // Shows the full form of the text: decimal comma, three places, a space and the unit.
    EXPECT_EQ(watch.ElapsedTimeText(), QStringLiteral("0,000 s"));
}

} // namespace
