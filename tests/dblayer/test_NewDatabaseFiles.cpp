// Every database file the layer makes, and every one it opens for writing, while someone who may write the folder
// plants a link at its name at the worst moment, after every check and just before the file is opened: the link is
// never followed. What it points to (another database of the user's, private to him, or a name where nothing lies)
// keeps every byte and its mode, and the run that meets the link is refused. Found there before, a link refuses a new
// file with a message naming it.
#include "DbFixture.h"

#include "dblayer/AttachedDatabase.h"
#include "dblayer/DBTransaction.h"
#include "FileBytes.h"
#include "LinkAtOpen.h"
#include "platform/CopyFiles.h"
#include "platform/MakeFolders.h"
#include "SwappedFolders.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

namespace {

class NewDatabaseFiles : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        ASSERT_TRUE(m_db.BeginTrans());
        for (int id = 1; id <= 50; ++id)
            ASSERT_TRUE(insertMember(id, QStringLiteral("Mitglied %1").arg(id)));
        ASSERT_TRUE(m_db.CommitTrans());
        ASSERT_TRUE(m_private.isValid());
        m_victim = QDir(m_private.path()).filePath(QStringLiteral("privat.mdb"));
        ASSERT_TRUE(createDatabase(m_victim));
        ASSERT_EQ(::chmod(QFile::encodeName(m_victim).constData(), 0600), 0);
        m_missing = QDir(m_private.path()).filePath(QStringLiteral("fehlt.mdb"));
        m_errors.Clear();
    }

    QTemporaryDir m_private;
    QString m_victim;
    QString m_missing;
};

// A closed database of the club's, for the roads that open or compact one.
bool closedCopy(const QString &from, const QString &to)
{
    QFile::remove(to);
    return platform::copyFile(from, to, platform::databaseCopy, platform::CopyTarget::NewName);
}

} // namespace

TEST_F(NewDatabaseFiles, ALinkPlantedWhileTheLayerMakesOrWritesAFileIsNeverFollowed)
{
    const QString source = filePath(QStringLiteral("Quelle.mdb"));
    ASSERT_TRUE(closedCopy(m_path, source));
    const QString backup = filePath(QStringLiteral("Verein_20261213.mdb"));
    const QString made = filePath(QStringLiteral("Neu.mdb"));
    const QString copy = filePath(QStringLiteral("Verein.mdb.neu"));
    const struct
    {
        const char *road;
        QString name; // where the links are planted
        std::function<bool()> run;
    } roads[] = {
        {"the copy a backup makes beside its target", backup + QStringLiteral(".tmp"),
         [&] { return m_db.BackupTo(backup, dbtest::kObjekt, dbtest::kRoutine); }},
        {"a new database", made,
         [&] {
             QFile::remove(made);
             clsDbLayer layer;
             layer.setErrors(&m_errors);
             return layer.CreateDatabase(made, dbtest::kObjekt, dbtest::kRoutine);
         }},
        {"a copy opened for writing", copy,
         [&] {
             clsDbLayer layer;
             layer.setErrors(&m_errors);
             return closedCopy(source, copy) && layer.OpenIt(copy, false, true) &&
                    layer.ExecuteSQL(QStringLiteral("UPDATE MITGLIEDER SET NAME = 'Kopie'"), dbtest::kObjekt,
                                     dbtest::kRoutine);
         }},
        {"a copy compacted", copy,
         [&] {
             clsDbLayer layer;
             layer.setErrors(&m_errors);
             return closedCopy(source, copy) && layer.CompactIt(copy);
         }},
    };
    const QByteArray victim = testfiles::bytes(m_victim);
    ASSERT_FALSE(victim.isEmpty());
    for (const auto &road : roads) {
        for (const QString &target : {m_victim, m_missing}) {
            SCOPED_TRACE(std::string(road.road) +
                         (target == m_victim ? " / a link to a database of the user's" : " / a link to nothing"));
            m_errors.Clear();
            {
                testfiles::LinkAtOpen link(road.name, target);
                EXPECT_FALSE(road.run());
                // The run met the link at every open of the name (SQLite tries a refused one once more, to read).
                EXPECT_GE(link.planted(), 1);
                EXPECT_GT(m_errors.Count(), 0);
            }
            EXPECT_EQ(testfiles::bytes(m_victim), victim);
            EXPECT_EQ(testfiles::mode(m_victim), mode_t(0600));
            EXPECT_FALSE(QFileInfo::exists(m_missing) || QFileInfo(m_missing).isSymLink());
        }
    }
}

// Without a race: whatever lies at the name of a new database, a file or a link to one or to nothing, refuses it
// with the file named, and stays as it was. Where nothing lies, it is made with what the umask leaves of 0666, as
// every new file of the program.
TEST_F(NewDatabaseFiles, ANewDatabaseIsMadeOnlyWhereNothingLies)
{
    const QString made = filePath(QStringLiteral("Neu.mdb"));
    {
        const mode_t umask = ::umask(007);
        clsDbLayer layer;
        layer.setErrors(&m_errors);
        EXPECT_TRUE(layer.CreateDatabase(made, dbtest::kObjekt, dbtest::kRoutine)) << dbtest::describe(m_errors);
        ::umask(umask);
        EXPECT_EQ(testfiles::mode(made), mode_t(0660));
    }
    const QString backup = filePath(QStringLiteral("Sicherung.mdb"));
    const struct
    {
        const char *what;
        std::function<bool()> put;
    } found[] = {
        {"a link to a database of the user's", [&] { return QFile::link(m_victim, made); }},
        {"a link to nothing", [&] { return QFile::link(m_missing, made); }},
    };
    const QByteArray victim = testfiles::bytes(m_victim);
    for (const auto &c : found) {
        SCOPED_TRACE(c.what);
        QFile::remove(made);
        ASSERT_TRUE(c.put());
        m_errors.Clear();
        clsDbLayer layer;
        layer.setErrors(&m_errors);
        EXPECT_FALSE(layer.CreateDatabase(made, dbtest::kObjekt, dbtest::kRoutine));
        ASSERT_EQ(m_errors.Count(), 1);
        EXPECT_TRUE(m_errors.Item(1)->DescriptionOriginal.contains(made)) << dbtest::describe(m_errors);
        EXPECT_TRUE(QFileInfo(made).isSymLink());

        // The copy a backup makes at its temporary name, likewise.
        QFile::remove(backup + QStringLiteral(".tmp"));
        ASSERT_TRUE(QFile::link(QFileInfo(made).symLinkTarget(), backup + QStringLiteral(".tmp")));
        m_errors.Clear();
        EXPECT_TRUE(m_db.BackupTo(backup, dbtest::kObjekt, dbtest::kRoutine)) << dbtest::describe(m_errors);
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM MITGLIEDER")).toInt(), 50);
        EXPECT_FALSE(QFileInfo(backup).isSymLink());
        EXPECT_EQ(testfiles::bytes(m_victim), victim);
        EXPECT_FALSE(QFileInfo::exists(m_missing));
    }
}

// A data folder reached through a link (a volume mounted elsewhere) is the installation's own choice: a database
// below it is made, opened for writing and joined to another in one transaction as anywhere else. Only a link at a
// database's own name is refused for writing, naming it; a reader may still follow it.
TEST_F(NewDatabaseFiles, ADatabaseBelowALinkedFolderWorksAndOnlyALinkAtItsOwnNameIsRefused)
{
    const QString real = filePath(QStringLiteral("echt"));
    const QString linked = filePath(QStringLiteral("verknuepft"));
    ASSERT_TRUE(QDir().mkpath(real) && QFile::link(real, linked));
    const QString club = QDir(linked).filePath(QStringLiteral("Verein.mdb"));
    const QString year = QDir(linked).filePath(QStringLiteral("Jahr.mdb"));
    ASSERT_TRUE(createDatabase(club) && createDatabase(year)) << dbtest::describe(m_errors);
    clsDbLayer host;
    clsDbLayer partner;
    host.setErrors(&m_errors);
    partner.setErrors(&m_errors);
    ASSERT_TRUE(host.OpenIt(club, false, true) && partner.OpenIt(year, false, true)) << dbtest::describe(m_errors);
    {
        AttachedDatabase joined(host, partner, dbtest::kObjekt, dbtest::kRoutine);
        ASSERT_TRUE(joined.attached()) << dbtest::describe(m_errors);
        DBTransaction transaction(&host);
        ASSERT_TRUE(transaction.begun());
        ASSERT_TRUE(host.ExecuteNative(QStringLiteral("INSERT INTO %1 (ID, NAME) VALUES (1, 'Jahr')")
                                           .arg(joined.table(QStringLiteral("MITGLIEDER"))),
                                       {}, dbtest::kObjekt, dbtest::kRoutine));
        ASSERT_TRUE(transaction.commit()) << dbtest::describe(m_errors);
    }
    EXPECT_EQ(scalar(partner, QStringLiteral("SELECT NAME FROM MITGLIEDER")).toString(), QStringLiteral("Jahr"));
    host.CloseIt();
    partner.CloseIt();

    const QString other = QDir(linked).filePath(QStringLiteral("Anders.mdb"));
    ASSERT_TRUE(QFile::link(QDir(real).filePath(QStringLiteral("Verein.mdb")), other));
    m_errors.Clear();
    clsDbLayer layer;
    layer.setErrors(&m_errors);
    EXPECT_FALSE(layer.OpenIt(other, false, true));
    ASSERT_EQ(m_errors.Count(), 1);
    EXPECT_EQ(
        m_errors.Item(1)->DescriptionOriginal,
        QStringLiteral("Die Datenbank %1 kann nicht geöffnet werden: Die Datei %2 ist ein Verweis auf eine andere "
                       "Datei; das Programm liest und schreibt sie nicht. Bitte löschen Sie den Verweis.")
            .arg(other, QDir(real).filePath(QStringLiteral("Anders.mdb"))));
    EXPECT_TRUE(layer.OpenIt(other, true, true)) << dbtest::describe(m_errors);
}

// A database opened in a folder held: SQLite reaches the file, its journal and the lock beside it through the folder's
// descriptor. Renamed away while it is open and a link to a folder of the user's put at its name, where the journal's
// name is taken by a folder (so that a journal made by the path would fail the write), the year goes on in its own
// folder; nothing of the user's is made, changed or removed; the messages name the file by its folder's path.
TEST_F(NewDatabaseFiles, ADatabaseOpenedInAFolderHeldIsWorkedOnThroughItWhateverIsPutAtItsPath)
{
    const QString folder = filePath(QStringLiteral("FIBU/3001"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(closedCopy(m_path, folder + QStringLiteral("/2026.mdb")));
    platform::HeldFolder held;
    ASSERT_TRUE(platform::holdFolder(filePath(QString()), folder, nullptr, &held));
    clsDbLayer layer;
    layer.setErrors(&m_errors);
    ASSERT_TRUE(layer.OpenIt(held, QStringLiteral("2026.mdb"), false, true)) << dbtest::describe(m_errors);
    EXPECT_EQ(layer.DBName(), folder + QStringLiteral("/2026.mdb"));
    {
        testfiles::SwappedWhileWorking swapped(
            folder, 1, [](const QString &users) { QDir(users).mkdir(QStringLiteral("2026.mdb-journal")); });
        platform::afterEachFile(folder);
        ASSERT_TRUE(swapped.swapped());
        EXPECT_TRUE(layer.ExecuteSQL(QStringLiteral("UPDATE MITGLIEDER SET NAME = 'Gehalten'"), dbtest::kObjekt,
                                     dbtest::kRoutine))
            << dbtest::describe(m_errors);
        EXPECT_TRUE(layer.BackupTo(held, QStringLiteral("2026_kopie.mdb"), dbtest::kObjekt, dbtest::kRoutine))
            << dbtest::describe(m_errors);
        EXPECT_EQ(swapped.users().changed(), "");
        layer.CloseIt();
    }
    clsDbLayer reader;
    reader.setErrors(&m_errors);
    for (const char *file : {"2026.mdb", "2026_kopie.mdb"}) {
        ASSERT_TRUE(reader.OpenIt(folder + QLatin1Char('/') + QLatin1String(file), true, true))
            << dbtest::describe(m_errors);
        EXPECT_EQ(scalar(reader, QStringLiteral("SELECT COUNT(*) FROM MITGLIEDER WHERE NAME = 'Gehalten'")).toInt(), 50)
            << file;
        reader.CloseIt();
    }
}
