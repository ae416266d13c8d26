// The library root: which dictionary area a database belongs to, recording a model database's structure, and the
// library state that every root of the process shares.
#include "SchemaFixture.h"

#include "WithoutRoot.h"

#include <gtest/gtest.h>

using namespace schematest;

namespace {

// One row of the table below: the path handed to Bereich(), its flag, and the area name it must
// return.
struct AreaCase
{
    const char *file;
    // Decides the case of DDC.mdb: with true it gives DDC, with false the name is treated like any
    // other and gives MANDANTEN.
    bool withDictionary;
    const char *area;
};

// Bereich() is called without an object and works from the text of the path, so this suite needs
// no dictionary or database and the paths need not exist.
class AreaOfDatabase : public ::testing::TestWithParam<AreaCase>
{
};

} // namespace

TEST_P(AreaOfDatabase, FollowsTheFileNameWithoutRegardToCase)
{
    const AreaCase &c = GetParam();
    EXPECT_EQ(clsDDCApplication::Bereich(QLatin1String(c.file), c.withDictionary), QLatin1String(c.area)) << c.file;
}

// The cases vary letter case, folder and separator around the same names. A name that matches none
// of the known ones, such as 2006.mdb, falls to MANDANTEN, even below a folder called FIBU: the
// folder does not count.
INSTANTIATE_TEST_SUITE_P(Cases, AreaOfDatabase,
                         ::testing::Values(AreaCase{"TAVORO2005.MDB", false, "MITGLIEDER"},
                                           AreaCase{"/daten/MeinVerein/tavoro2005.mdb", false, "MITGLIEDER"},
                                           AreaCase{"C:\\Daten\\MeinVerein\\Tavoro2005.mdb", false, "MITGLIEDER"},
                                           AreaCase{"tavorofibu2005.mdb", false, "FIBU"},
                                           AreaCase{"/daten/MeinVerein/TAVOROFIBU2005.MDB", false, "FIBU"},
                                           AreaCase{"2006.mdb", false, "MANDANTEN"},
                                           AreaCase{"/daten/MeinVerein/FIBU/Mandant1/2006.mdb", false, "MANDANTEN"},
                                           AreaCase{"DDC.mdb", true, "DDC"}, AreaCase{"/programm/ddc.MDB", true, "DDC"},
                                           AreaCase{"DDC.mdb", false, "MANDANTEN"}));

// ---------------------------------------------------------------------------------------------------------------

using CreateDDC = SchemaTest;

// Builds a dictionary with rows in it, records a one-table model database over them and compares
// the whole DDC table, so both the new rows and the absence of the old ones are checked.
TEST_F(CreateDDC, RecordsFieldsThenIndexFieldsOfAModelDatabaseAndReplacesEveryArea)
{
    writeBaseDictionary("1");
    ASSERT_TRUE(buildDictionary());
    clsDbLayer *dictionary = m_root.DDC_DBLayer();
    // Without FIBU rows beforehand, the final comparison could not show that recording removes the
    // rows of other areas.
    ASSERT_GT(count(*dictionary, QStringLiteral("DDC WHERE BEREICH='FIBU'")), 0);

    const QString modelPath = path(QStringLiteral("modell.mdb"));
    clsDbLayer model;
    model.setErrors(&m_errors);
    ASSERT_TRUE(model.CreateDatabase(modelPath, QStringLiteral("Test"), QStringLiteral("Modell")));
    ASSERT_TRUE(model.OpenIt(modelPath, false, true));
    // Three columns and a primary key over two of them: enough to tell a field's position in the
    // table from its position in an index.
    const TableDef table{
        QStringLiteral("BELEGE"),
        {{QStringLiteral("JAHR"), jetLong, 4},
         {QStringLiteral("NAME"), jetText, 50},
         {QStringLiteral("BEMERKUNG"), jetMemo, 0}},
        {{QStringLiteral("PrimaryKey"), true, true, false, {QStringLiteral("JAHR"), QStringLiteral("NAME")}}}};
    ASSERT_TRUE(model.tableDefs().createTable(table, QStringLiteral("Test"), QStringLiteral("Modell")));

    EXPECT_TRUE(m_root.CreateDDC(&model));
    EXPECT_EQ(m_errors.Count(), 0) << str(errorText());
    // Three field rows come first, then two index rows, numbered from 1 through 5. Field rows
    // carry type and length and leave the index flags NULL; index rows do the reverse.
    // FELDPOSITION starts again at 1 in the index, and BEREICH stays NULL.
    EXPECT_EQ(dump(*dictionary,
                   QStringLiteral("SELECT DDCID, BEREICH, TABELLENNAME, FELDNAME, INDEXNAME, FELDPOSITION, FELDTYP, "
                                  "FELDLAENGE, PRIMARYKENNZ, UNIQUEKENNZ, IGNORENULLSKENNZ FROM DDC ORDER BY DDCID")),
              QStringList({
                  QStringLiteral("1|NULL|BELEGE|JAHR|NULL|1|4|4|NULL|NULL|NULL"),
                  QStringLiteral("2|NULL|BELEGE|NAME|NULL|2|10|50|NULL|NULL|NULL"),
                  QStringLiteral("3|NULL|BELEGE|BEMERKUNG|NULL|3|12|0|NULL|NULL|NULL"),
                  QStringLiteral("4|NULL|BELEGE|JAHR|PrimaryKey|1|NULL|NULL|1|1|0"),
                  QStringLiteral("5|NULL|BELEGE|NAME|PrimaryKey|2|NULL|NULL|1|1|0"),
              }));
}

// No buildDictionary() here, so the root has no dictionary to record into; the call must return
// false for a null model too.
TEST_F(CreateDDC, WithoutDictionaryChangesNothing)
{
    clsDbLayer model;
    EXPECT_FALSE(m_root.CreateDDC(&model));
    EXPECT_FALSE(m_root.CreateDDC(nullptr));
}

// ---------------------------------------------------------------------------------------------------------------

using SharedState = SchemaTest;

// The build and the tests make databases from a dictionary while a root of the program may be at work; that root
// must find its own dictionary and error collection afterwards.
TEST_F(SharedState, MakingADatabaseLeavesTheRunningRootItsDictionaryAndErrors)
{
    writeBaseDictionary("1");
    ASSERT_TRUE(buildDictionary());
    ASSERT_TRUE(makeDatabase(memberPath()));
    // Set back to 0 so that opening the club at the end has an upgrade to do, which needs the
    // root's dictionary to be still in working order.
    setVersion(memberPath(), QStringLiteral("0"));

    const QString otherFolder = path(QStringLiteral("anderer"));
    ASSERT_TRUE(QDir().mkpath(otherFolder));
    clsErrors otherErrors;
    QString failure;
    // Gets an error collection of its own while m_root is live; the checks below make sure that
    // neither this collection nor another root stays behind in the shared state.
    ASSERT_TRUE(ddc::createDatabase(ddcPath(), QDir(otherFolder).filePath(QStringLiteral("tavoro2005.mdb")),
                                    &otherErrors, &failure))
        << str(failure);
    EXPECT_EQ(clsDbLayer::schemaHook(), &m_root);
    EXPECT_TRUE(m_root.DDC_DBLayer()->IsOpen());
    EXPECT_EQ(m_root.Errors(), &m_errors);

    std::unique_ptr<clsDbLayer> db = open(memberPath());
    ASSERT_TRUE(db) << str(errorText());
    EXPECT_TRUE(db->DDCAusfuehren());
    EXPECT_EQ(db->DatabaseVersion(), QStringLiteral("1"));
    EXPECT_EQ(otherErrors.Count(), 0);
}

TEST_F(SharedState, ASecondRootOpensItsDictionaryOnTheSameLayerObject)
{
    writeBaseDictionary("1");
    ASSERT_TRUE(buildDictionary());
    clsDDCApplication second;
    EXPECT_EQ(second.DDC_DBLayer(), m_root.DDC_DBLayer());
    // No setErrors() was called on the second root, yet it answers with the collection of the
    // first.
    EXPECT_EQ(second.Errors(), &m_errors);
    const QString copy = path(QStringLiteral("DDC2.mdb"));
    ASSERT_TRUE(QFile::copy(ddcPath(), copy));
    ASSERT_TRUE(second.Initialize(copy));
    // Initializing the second root moves the first one to the copy as well. The different file
    // name is what makes this visible.
    EXPECT_EQ(m_root.DDC_DBLayer()->DBName(), copy);
}

// ---------------------------------------------------------------------------------------------------------------

using ReadOnlyDictionary = SchemaTest;

// The program folder may be write-protected; the dictionary is only read, so every club still opens.
TEST_F(ReadOnlyDictionary, IsOpenedForReadingOnlyAndAClubIsUpgradedFromIt)
{
    writeBaseDictionary("1");
    ASSERT_TRUE(buildDictionary());
    ASSERT_TRUE(makeDatabase(memberPath()));
    setVersion(memberPath(), QStringLiteral("0"));
    const QByteArray before = bytesOf(ddcPath());
    // Starts from an empty collection so that the count of 1 below belongs to the refused write
    // alone.
    m_errors.Clear();

    clsDbLayer *dictionary = m_root.DDC_DBLayer();
    ASSERT_TRUE(dictionary->IsOpen());
    EXPECT_TRUE(dictionary->IsReadOnly());
    EXPECT_FALSE(dictionary->ExecuteSQL(QStringLiteral("DELETE FROM PARAMETER"), QString(), QString()))
        << "the dictionary took a write";
    ASSERT_EQ(m_errors.Count(), 1);
    m_errors.Clear();

    std::unique_ptr<clsDbLayer> db = open(memberPath());
    ASSERT_TRUE(db) << str(errorText());
    EXPECT_TRUE(db->DDCAusfuehren());
    EXPECT_EQ(db->DatabaseVersion(), QStringLiteral("1"));
    // Compared inside EXPECT_TRUE, since EXPECT_EQ would print the contents of both files on a
    // failure.
    EXPECT_TRUE(bytesOf(ddcPath()) == before);
    EXPECT_EQ(m_errors.Count(), 0) << str(errorText());
}

// The same with a program folder and dictionary nobody may write to, for a user who is not root.
TEST_F(ReadOnlyDictionary, AWriteProtectedProgramFolderStillOpensEveryClub)
{
    writeBaseDictionary("1");
    ASSERT_TRUE(buildDictionary());
    const QString program = path(QStringLiteral("programm"));
    const QString club = path(QStringLiteral("verein"));
    ASSERT_TRUE(QDir().mkpath(program));
    ASSERT_TRUE(QDir().mkpath(club));
    const QString dictionaryFile = QDir(program).filePath(QStringLiteral("DDC.mdb"));
    const QString clubFile = QDir(club).filePath(QStringLiteral("tavoro2005.mdb"));
    ASSERT_TRUE(QFile::copy(ddcPath(), dictionaryFile));
    ASSERT_TRUE(makeDatabase(clubFile));
    setVersion(clubFile, QStringLiteral("0"));
    const auto everybody = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    // On a folder the execute bit is the right to pass through it; without it the files inside
    // cannot be reached, whatever their own mode.
    const auto enter = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    const auto write = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    // The rights are taken away after the files are in place: once the folder has lost its write
    // bit, an ordinary user could no longer copy the dictionary into it.
    ASSERT_TRUE(QFile::setPermissions(dictionaryFile, everybody));
    ASSERT_TRUE(QFile::setPermissions(program, everybody | enter));
    ASSERT_TRUE(QFile::setPermissions(club, everybody | enter | write));
    ASSERT_TRUE(QFile::setPermissions(clubFile, everybody | write));
    // QTemporaryDir creates its folder for the owner alone, so another user would be stopped here
    // before reaching either subfolder.
    ASSERT_TRUE(QFile::setPermissions(m_dir.path(), everybody | enter | QFile::WriteOwner));
    // The program without root opens the dictionary itself.
    m_root.DDC_DBLayer()->CloseIt();

    // The result is a sum of bits, one for each kind of failure, and a failed step does not end
    // the run: 6 would mean that the dictionary opened, but the club was not upgraded (2) and
    // errors were reported (4).
    const std::optional<int> failures = runWithoutRoot(dictionaryFile, [&] {
        int failures = 0;
        clsErrors errors;
        clsDDCApplication root;
        root.setErrors(&errors);
        if (!root.Initialize(dictionaryFile))
            failures |= 1;
        // Must precede OpenIt(), so that the club is upgraded through this root and its
        // dictionary.
        clsDbLayer::setSchemaHook(&root);
        clsDbLayer db;
        db.setErrors(&errors);
        if (!db.OpenIt(clubFile, false, false) || !db.DDCAusfuehren() || db.DatabaseVersion() != QLatin1String("1"))
            failures |= 2;
        if (errors.Count() != 0)
            failures |= 4;
        return failures;
    });
    // Done before the skip and the assertions, which leave the test early: the temporary folder
    // can be removed only if its owner may delete the files in here.
    QFile::setPermissions(program, everybody | enter | QFile::WriteOwner);
    if (!failures)
        GTEST_SKIP() << "the dictionary stays writable: running as root without the right to give it up";
    // Checked before the bits, because a negative number such as -1 has all of them set and would
    // report three failures that were never observed.
    ASSERT_GE(*failures, 0) << "the program without root gave no answer";
    EXPECT_EQ(*failures & 1, 0) << "the write-protected dictionary was not opened";
    EXPECT_EQ(*failures & 2, 0) << "the club was not opened and upgraded";
    EXPECT_EQ(*failures & 4, 0) << "errors were reported";
}
