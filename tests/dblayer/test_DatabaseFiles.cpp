// Work on whole database files: backups made while others work in the database, compacting, the integrity check
// and the schema version a file carries.
#include "DbFixture.h"

#include <QDir>
#include <QFileInfo>

using dbtest::hasNoError;
using dbtest::hasOneError;
using dbtest::kObjekt;
using dbtest::kRoutine;

namespace {

// Backs up, compacts, checks and reads the version of a database file holding 200 members. The
// results are judged from outside: rowsIn() opens a file through a second layer with its own error
// list, so it sees committed rows only and leaves m_errors alone, and folderContents() shows
// whether a step left files behind. Order matters: a backup needs the layer's own transaction
// closed, and the compacting test closes the database first.
class DatabaseFiles : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // One transaction spares a commit for each of the 200 rows. It must be committed here,
        // since BackupTo refuses while it is open. The remarks alone come to 40,000 characters,
        // which spreads the table over several pages for compacting to free and for the damage
        // test to hit.
        ASSERT_TRUE(m_db.BeginTrans());
        for (int id = 1; id <= 200; ++id)
            ASSERT_TRUE(m_db.ExecuteSQL(QStringLiteral("INSERT INTO MITGLIEDER (ID, NAME, BEMERKUNG) VALUES (?, ?, ?)"),
                                        {id, QStringLiteral("Mitglied %1").arg(id), QString(200, QLatin1Char('x'))},
                                        kObjekt, kRoutine));
        ASSERT_TRUE(m_db.CommitTrans());
    }

    // The rows of a database file as another user sees them.
    int rowsIn(const QString &path)
    {
        // Declared before the layer that points to it, so it is destroyed after it.
        clsErrors errors;
        clsDbLayer other;
        other.setErrors(&errors);
        // -1 cannot be a row count, so a file that does not open is told apart from an empty
        // table.
        if (!other.OpenIt(path, true, true))
            return -1;
        return scalar(other, QStringLiteral("SELECT count(*) FROM MITGLIEDER")).toInt();
    }

    // The files of the test's work; the lock file beside a database that is open belongs to the layer.
    QStringList folderContents() const
    {
        // Hidden files are listed too, and the order by name lets tests compare with a fixed list.
        // Only the lock file is taken out: a leftover such as Verein.mdb-journal would make the
        // comparison fail.
        QStringList files = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        files.removeAll(QFileInfo(m_path).fileName() + QStringLiteral("-lock"));
        return files;
    }
};

TEST_F(DatabaseFiles, BackupCopiesTheCommittedStateWhileAnotherUserWrites)
{
    clsErrors otherErrors;
    clsDbLayer other;
    other.setErrors(&otherErrors);
    // A second connection to the same file plays the other user; its insert stays uncommitted
    // while the backup runs.
    ASSERT_TRUE(other.OpenIt(m_path, false, true));
    ASSERT_TRUE(other.BeginTrans());
    ASSERT_TRUE(other.ExecuteSQL(QStringLiteral("INSERT INTO MITGLIEDER (ID, NAME) VALUES (999, 'Unbestätigt')"),
                                 kObjekt, kRoutine));

    const QString target = filePath(QStringLiteral("Sicherung.mdb"));
    ASSERT_TRUE(m_db.BackupTo(target, kObjekt, kRoutine)) << dbtest::describe(m_errors);
    EXPECT_EQ(rowsIn(target), 200) << "the other user's open transaction is not part of the copy";

    // The commit comes after the copy. It shows that the backup left no lock in the other user's
    // way, and the 201 rows show that the insert missing from the copy was real.
    ASSERT_TRUE(other.CommitTrans()) << dbtest::describe(otherErrors);
    EXPECT_EQ(rowsIn(m_path), 201);
    EXPECT_EQ(folderContents(), (QStringList{QStringLiteral("Sicherung.mdb"), QStringLiteral("Verein.mdb")}));
    EXPECT_TRUE(hasNoError(m_errors));
}

TEST_F(DatabaseFiles, BackupReplacesAnOlderCopy)
{
    const QString target = filePath(QStringLiteral("Sicherung.mdb"));
    // The old target is not even a database, so it has to be replaced as a file and not opened and
    // updated.
    ASSERT_TRUE(dbtest::writeFile(target, "eine alte Sicherung"));
    ASSERT_TRUE(m_db.BackupTo(target, kObjekt, kRoutine)) << dbtest::describe(m_errors);
    EXPECT_EQ(rowsIn(target), 200);

    ASSERT_TRUE(m_db.ExecuteSQL(QStringLiteral("DELETE FROM MITGLIEDER WHERE ID > 100"), kObjekt, kRoutine));
    // This time the target is a valid backup of 200 rows; 100 afterwards means that nothing of it
    // was kept.
    ASSERT_TRUE(m_db.BackupTo(target, kObjekt, kRoutine));
    EXPECT_EQ(rowsIn(target), 100);
    EXPECT_EQ(folderContents(), (QStringList{QStringLiteral("Sicherung.mdb"), QStringLiteral("Verein.mdb")}));
    EXPECT_TRUE(hasNoError(m_errors));
}

// Through its own open transaction the connection would copy work that may still be rolled back.
TEST_F(DatabaseFiles, BackupIsRefusedWhileTheLayersOwnTransactionIsOpen)
{
    const QString target = filePath(QStringLiteral("Sicherung.mdb"));
    ASSERT_TRUE(m_db.BeginTrans());
    ASSERT_TRUE(insertMember(999, QStringLiteral("Unbestätigt")));
    EXPECT_FALSE(m_db.BackupTo(target, kObjekt, kRoutine));
    EXPECT_TRUE(hasOneError(m_errors, kObjekt, kRoutine));
    EXPECT_FALSE(QFileInfo::exists(target));
    // The refusal leaves the transaction as it was, and the caller still decides how it ends.
    EXPECT_EQ(m_db.TransactionLevel(), 1);
    ASSERT_TRUE(m_db.RollbackTrans());

    // The refusal left an entry. After the rollback the same call succeeds, and 200 rows show that
    // member 999 is not in the copy.
    m_errors.Clear();
    ASSERT_TRUE(m_db.BackupTo(target, kObjekt, kRoutine)) << dbtest::describe(m_errors);
    EXPECT_EQ(rowsIn(target), 200);
}

TEST_F(DatabaseFiles, ABackupThatFailsLeavesNoFile)
{
    // The folder does not exist, and BackupTo must not create it.
    const QString target = filePath(QStringLiteral("fehlt/Sicherung.mdb"));
    EXPECT_FALSE(m_db.BackupTo(target, kObjekt, kRoutine));
    EXPECT_TRUE(hasOneError(m_errors, kObjekt, kRoutine));
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_FALSE(QFileInfo::exists(filePath(QStringLiteral("fehlt"))));
    EXPECT_EQ(folderContents(), QStringList{QStringLiteral("Verein.mdb")});
    EXPECT_TRUE(m_db.IsOpen());
}

TEST_F(DatabaseFiles, CompactShrinksTheFileAndKeepsTheRows)
{
    // SQLite normally keeps the pages of deleted rows in the file for reuse, so deleting 180 of
    // 200 rows gives compacting something to remove.
    ASSERT_TRUE(m_db.ExecuteSQL(QStringLiteral("DELETE FROM MITGLIEDER WHERE ID > 20"), kObjekt, kRoutine));
    m_db.CloseIt();
    // Measured after closing, so that the difference comes from compacting alone.
    const qint64 before = QFileInfo(m_path).size();
    ASSERT_TRUE(m_db.CompactIt(m_path)) << dbtest::describe(m_errors);
    EXPECT_LT(QFileInfo(m_path).size(), before);
    EXPECT_EQ(rowsIn(m_path), 20);
    EXPECT_EQ(folderContents(), QStringList{QStringLiteral("Verein.mdb")});
    EXPECT_TRUE(hasNoError(m_errors));

    const QString text = filePath(QStringLiteral("Notizen.mdb"));
    ASSERT_TRUE(dbtest::writeFile(text, "keine Datenbank, nur Text, der lang genug ist für einen Kopf von hundert "
                                        "Zeichen, wie SQLite ihn am Anfang jeder Datei erwartet."));
    // A missing file and one that is no database fail alike. The entry names the layer itself,
    // because CompactIt is given no object and routine by its caller.
    for (const QString &path : {filePath(QStringLiteral("GibtEsNicht.mdb")), text}) {
        SCOPED_TRACE(path.toStdString());
        m_errors.Clear();
        EXPECT_FALSE(m_db.CompactIt(path));
        EXPECT_TRUE(hasOneError(m_errors, QStringLiteral("clsDbLayer"), QStringLiteral("CompactIt")));
    }
    // SQLite creates a missing file on opening unless told otherwise; a failed compacting must not
    // leave one.
    EXPECT_FALSE(QFileInfo::exists(filePath(QStringLiteral("GibtEsNicht.mdb"))));
}

TEST_F(DatabaseFiles, CheckIntegrityFindsADamageThatHappenedWhileTheFileWasOpen)
{
    // The sound file is checked first, so the failure below can only come from the damage.
    EXPECT_TRUE(m_db.CheckIntegrity(kObjekt, kRoutine));
    EXPECT_TRUE(hasNoError(m_errors));

    // Changes the file beneath the open connection; a check answered from pages still in memory
    // would miss it.
    ASSERT_TRUE(dbtest::damageMiddlePage(m_path));
    EXPECT_FALSE(m_db.CheckIntegrity(kObjekt, kRoutine));
    EXPECT_TRUE(hasOneError(m_errors, kObjekt, kRoutine));
}

TEST_F(DatabaseFiles, DatabaseVersionReadsTheParameterTable)
{
    // Without a path the open database is asked, with a path the file named. A missing table or
    // row gives an empty text and no error entry.
    EXPECT_EQ(m_db.DatabaseVersion(), QString()) << "no PARAMETER table";
    EXPECT_EQ(m_db.DatabaseVersion(m_path), QString());

    TableDef parameters;
    parameters.name = QStringLiteral("PARAMETER");
    parameters.fields = {{QStringLiteral("ID"), jetLong, 4},
                         {QStringLiteral("FELD"), jetText, 50},
                         {QStringLiteral("WERT"), jetText, 255}};
    ASSERT_TRUE(m_db.tableDefs().createTable(parameters, kObjekt, kRoutine));
    EXPECT_EQ(m_db.DatabaseVersion(), QString()) << "no VERSION row";
    ASSERT_TRUE(m_db.ExecuteSQL(QStringLiteral("INSERT INTO PARAMETER (ID, FELD, WERT) VALUES (1, 'Version', '3.2.1')"),
                                kObjekt, kRoutine));
    EXPECT_EQ(m_db.DatabaseVersion(), QStringLiteral("3.2.1"));

    const QString copy = filePath(QStringLiteral("Kopie.mdb"));
    ASSERT_TRUE(m_db.BackupTo(copy, kObjekt, kRoutine));
    m_db.CloseIt();
    // The copy was written as Kopie.mdb: the path is found whatever its case, and with m_db
    // closed.
    EXPECT_EQ(m_db.DatabaseVersion(filePath(QStringLiteral("KOPIE.MDB"))), QStringLiteral("3.2.1"));
    EXPECT_EQ(m_db.DatabaseVersion(filePath(QStringLiteral("GibtEsNicht.mdb"))), QString());
    EXPECT_FALSE(QFileInfo::exists(filePath(QStringLiteral("GibtEsNicht.mdb"))));
    EXPECT_EQ(m_db.DatabaseVersion(), QString()) << "no database open";
    EXPECT_TRUE(hasNoError(m_errors));
}

} // namespace
