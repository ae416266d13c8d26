// The backup of the member database and the texts folder into a backup folder, and the restore from such a folder,
// which checks the backup before it touches the club's database and never leaves the club without one.

#include "ClubFixture.h"

#include "dblayer/DDCHook.h"
#include "OtherUser.h"
#include "platform/CopyFiles.h"
#include "platform/MessageBoxes.h"
#include "platform/WinPath.h"
#include "SwappedFolders.h"
#include "tavoro/core/BackupCatalogEntry.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "TimeBounds.h"
#include "WriteCheck.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>

#include <fcntl.h>
#include <iostream>
#include <unistd.h>

namespace {

class CatalogEntry : public BackupCatalogEntry
{
public:
    QString SPEICHERORT() const override { return m_speicherort; }
    void setSPEICHERORT(const QString &value) override { m_speicherort = value; }
    qint32 ColIndex() const override { return 3; }
    void removeFromCatalog() override { removed = true; }

    bool removed = false;

private:
    QString m_speicherort;
};

struct Message
{
    QString text;
    int style;
    QString title;
};

QByteArray readAll(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString &file, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(file).path());
    QFile f(file);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
}

const QString folderName = QStringLiteral("Kalvera_Dasi_31_12_2026_2359");

class Backup : public ClubFixture
{
protected:
    void SetUp() override
    {
        ClubFixture::SetUp();
        platform::setFixedNow(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 30)));
        texts = folder.filePath(QStringLiteral("TEXTE"));
        application->setPfadTEXTE(texts + QLatin1Char('/'));
        ASSERT_TRUE(writeAll(texts + QStringLiteral("/brief.txt"), "Brief alt"));
        ASSERT_TRUE(writeAll(texts + QStringLiteral("/vorlagen/rechnung.txt"), "Rechnung"));
        backups = folder.filePath(QStringLiteral("Sicherungen"));
        ASSERT_TRUE(QDir().mkpath(backups));
        execute(QStringLiteral(
            "INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, NAME1) VALUES (1, 1, 1, 1, 'Vorher')"));
        execute(QStringLiteral("UPDATE EINSTELLUNGEN SET VEREIN = 'TSV Alt' WHERE ID = 1"));
        previousHandler = platform::setMessageBoxHandler([this](const QString &text, int style, const QString &title) {
            messages.push_back({text, style, title});
            return int(platform::vbOK);
        });
    }

    void TearDown() override
    {
        platform::setMessageBoxHandler(previousHandler);
        ClubFixture::TearDown();
    }

    // A backup into the backup folder; the entry afterwards (nullptr when the backup failed).
    std::shared_ptr<BackupCatalogEntry> backup(const QString &pfad)
    {
        std::shared_ptr<BackupCatalogEntry> entry = std::make_shared<CatalogEntry>();
        application->Datensicherung(pfad, entry);
        return entry;
    }

    QString backupFolder() const { return QDir(backups).filePath(folderName); }

    QStringList leftovers() const
    {
        return QDir(folder.path())
            .entryList({QStringLiteral("*.alt"), QStringLiteral("*.neu"), QStringLiteral("*.tmp")}, QDir::Files);
    }

    QString name1() { return scalar(QStringLiteral("SELECT NAME1 FROM ADRESSEN WHERE ADR_INR = 1")).toString(); }

    QString texts;
    QString backups;
    std::vector<Message> messages;
    platform::MessageBoxHandler previousHandler;
};

// ---------------------------------------------------------------------------------------------------------------
// Datensicherung
// ---------------------------------------------------------------------------------------------------------------

TEST_F(Backup, MakesTheBackupFolderWithTheDatabaseAndTheTexts)
{
    const QString forms[] = {backups, backups + QLatin1Char('\\'), backups + QLatin1Char('/')};
    for (const QString &pfad : forms) {
        SCOPED_TRACE(pfad.toStdString());
        const std::shared_ptr<BackupCatalogEntry> entry = backup(pfad);
        ASSERT_TRUE(entry) << errorText();
        EXPECT_EQ(errors.Count(), 0) << errorText();
        EXPECT_FALSE(static_cast<CatalogEntry &>(*entry).removed);
        // The backup's folder ends as the restore's catalogue writes its folders: with the separator of the folder
        // chosen, a local folder's "/".
        const QChar closing = pfad.endsWith(QLatin1Char('\\')) ? QLatin1Char('\\') : QLatin1Char('/');
        EXPECT_TRUE(entry->SPEICHERORT().endsWith(folderName + closing)) << entry->SPEICHERORT().toStdString();
        EXPECT_EQ(platform::fromWindowsPath(entry->SPEICHERORT()), backupFolder());

        EXPECT_EQ(QDir(backups).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{folderName});
        EXPECT_EQ(readAll(backupFolder() + QStringLiteral("/TEXTE/brief.txt")), "Brief alt");
        EXPECT_EQ(readAll(backupFolder() + QStringLiteral("/TEXTE/vorlagen/rechnung.txt")), "Rechnung");
        const QString copy = backupFolder() + QStringLiteral("/TAVORO2005.mdb");
        EXPECT_EQ(db().DatabaseVersion(copy), db().DatabaseVersion());
        {
            clsDbLayer reader;
            ASSERT_TRUE(reader.OpenIt(copy, true, true));
            const DBRecordsetPtr rows = reader.OpenRecordset(QStringLiteral("SELECT NAME1 FROM ADRESSEN"));
            ASSERT_TRUE(rows && rows->RecordCount() == 1);
            EXPECT_EQ(rows->Value(0).toString(), QStringLiteral("Vorher"));
        }
        ASSERT_TRUE(QDir(backupFolder()).removeRecursively());
    }
}

TEST_F(Backup, AFailedBackupIsReportedAndNotCatalogued)
{
    // Another user's file lies at the minute's folder name: the backup is refused, and the file stays as it is.
    {
        QFile taken(backupFolder());
        ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
        taken.write("keine Sicherung");
    }
    std::shared_ptr<BackupCatalogEntry> second = std::make_shared<CatalogEntry>();
    auto *secondEntry = static_cast<CatalogEntry *>(second.get());
    const std::shared_ptr<BackupCatalogEntry> keep = second;
    application->Datensicherung(backups, second);
    EXPECT_EQ(second, nullptr);
    EXPECT_TRUE(secondEntry->removed);
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->Objekt, QStringLiteral("clsApplication"));
    EXPECT_EQ(errors.Item(1)->Routine, QStringLiteral("Datensicherung"));
    EXPECT_EQ(readAll(backupFolder()), "keine Sicherung");
    EXPECT_EQ(QDir(backups).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{folderName});
    ASSERT_TRUE(QFile::remove(backupFolder()));
    errors.Clear();

    // The database cannot be copied while a transaction is open: no half backup is left behind.
    ASSERT_TRUE(db().BeginTrans());
    std::shared_ptr<BackupCatalogEntry> third = std::make_shared<CatalogEntry>();
    const std::shared_ptr<BackupCatalogEntry> keepThird = third;
    application->Datensicherung(backups, third);
    EXPECT_EQ(third, nullptr);
    EXPECT_TRUE(static_cast<CatalogEntry &>(*keepThird).removed);
    EXPECT_GE(errors.Count(), 1);
    EXPECT_FALSE(QFileInfo::exists(backupFolder()));
    ASSERT_TRUE(db().RollbackTrans());
    errors.Clear();

    // Without a catalogue entry nothing is backed up.
    std::shared_ptr<BackupCatalogEntry> none;
    application->Datensicherung(backups, none);
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->NR, 91);
    EXPECT_FALSE(QFileInfo::exists(backupFolder()));
    errors.Clear();

    // A letter whose name is no text of UTF-8 (another program wrote it in Latin-1): refused by the name it reads as,
    // with the reason, in German.
    const QByteArray latin1 = QFile::encodeName(texts) + "/Gr\xfc"
                                                         "\xdf"
                                                         "e.txt";
    const int fd = ::open(latin1.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
    std::shared_ptr<BackupCatalogEntry> fourth = std::make_shared<CatalogEntry>();
    application->Datensicherung(backups, fourth);
    ::unlink(latin1.constData());
    EXPECT_EQ(fourth, nullptr);
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_TRUE(errors.Item(1)->DescriptionOriginal.contains(
        QStringLiteral("Der Name der Datei %1 ist kein gültiger Text (UTF-8); sie wird nicht kopiert.")
            .arg(QDir::toNativeSeparators(texts + QString::fromUtf8("/Gr\uFFFD\uFFFDe.txt")))))
        << errors.Item(1)->DescriptionOriginal.toStdString();
    EXPECT_FALSE(QFileInfo::exists(backupFolder()));
}

// ---------------------------------------------------------------------------------------------------------------
// Datenruecksicherung
// ---------------------------------------------------------------------------------------------------------------

TEST_F(Backup, RestoreBringsTheDatabaseAndTheTextsBack)
{
    const std::shared_ptr<BackupCatalogEntry> entry = backup(backups);
    ASSERT_TRUE(entry) << errorText();
    // The backup medium is read-only; the restored database must be writable all the same.
    QFile::setPermissions(backupFolder() + QStringLiteral("/TAVORO2005.mdb"), QFile::ReadOwner);

    // Work after the backup.
    execute(QStringLiteral("UPDATE ADRESSEN SET NAME1 = 'Nachher' WHERE ADR_INR = 1"));
    execute(
        QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, NAME1) VALUES (2, 2, 2, 2, 'Neu')"));
    execute(QStringLiteral("UPDATE EINSTELLUNGEN SET VEREIN = 'TSV Neu' WHERE ID = 1"));
    ASSERT_EQ(application->Einstellungen()->Item(1)->Verein(), QStringLiteral("TSV Neu"));
    ASSERT_TRUE(writeAll(texts + QStringLiteral("/brief.txt"), "Brief neu"));
    ASSERT_TRUE(writeAll(texts + QStringLiteral("/nur_im_verein.txt"), "bleibt"));

    EXPECT_EQ(application->Datenruecksicherung(entry->SPEICHERORT()), 0);
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_EQ(errors.Count(), 0) << errorText();

    EXPECT_EQ(name1(), QStringLiteral("Vorher"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN")).toInt(), 1);
    EXPECT_EQ(application->Einstellungen()->Item(1)->Verein(), QStringLiteral("TSV Alt"));
    EXPECT_EQ(readAll(texts + QStringLiteral("/brief.txt")), "Brief alt");
    EXPECT_EQ(readAll(texts + QStringLiteral("/vorlagen/rechnung.txt")), "Rechnung");
    EXPECT_EQ(readAll(texts + QStringLiteral("/nur_im_verein.txt")), "bleibt");
    EXPECT_EQ(application->Databasename(), databasePath);
    execute(QStringLiteral("UPDATE ADRESSEN SET NAME1 = 'Weiter' WHERE ADR_INR = 1"));
    EXPECT_EQ(leftovers(), QStringList());
}

// The texts cannot be copied back (a folder stands where the backup has a file): the restore is all or nothing, so it
// is refused before the database is replaced, with a message naming the place, and the club stays as it was.
TEST_F(Backup, RestoreWhoseTextsCannotBeCopiedBackIsRefusedBeforeTheDatabaseIsReplaced)
{
    const std::shared_ptr<BackupCatalogEntry> entry = backup(backups);
    ASSERT_TRUE(entry) << errorText();
    execute(QStringLiteral("UPDATE ADRESSEN SET NAME1 = 'Nachher' WHERE ADR_INR = 1"));
    ASSERT_TRUE(QFile::remove(texts + QStringLiteral("/brief.txt")));
    ASSERT_TRUE(QDir().mkpath(texts + QStringLiteral("/brief.txt")));

    EXPECT_EQ(application->Datenruecksicherung(entry->SPEICHERORT()), clsApplication::Refused);
    EXPECT_EQ(name1(), QStringLiteral("Nachher"));
    EXPECT_EQ(application->Databasename(), databasePath);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains(
        QStringLiteral("%1 kann nicht nach %2 kopiert werden: Dort liegt keine "
                       "gewöhnliche Datei")
            .arg(QDir(platform::findPath(entry->SPEICHERORT())).filePath(QStringLiteral("TEXTE/brief.txt")),
                 texts + QStringLiteral("/brief.txt"))))
        << messages[0].text.toStdString();
    EXPECT_TRUE(QFileInfo(texts + QStringLiteral("/brief.txt")).isDir());
    EXPECT_EQ(leftovers(), QStringList());
    execute(QStringLiteral("UPDATE ADRESSEN SET NAME1 = 'Weiter' WHERE ADR_INR = 1"));
}

TEST_F(Backup, RestoreRefusesWhatItCannotUseAndLeavesTheClubUntouched)
{
    const std::shared_ptr<BackupCatalogEntry> entry = backup(backups);
    ASSERT_TRUE(entry) << errorText();
    const QString good = backupFolder();
    const auto variant = [&](const QString &name) {
        const QString target = QDir(backups).filePath(name);
        EXPECT_TRUE(basAllgemein::CopyFiles(good, backups + QStringLiteral("/kopie"), platform::textsCopy));
        QDir(backups).rename(QStringLiteral("kopie/") + folderName, name);
        QDir(backups).rmdir(QStringLiteral("kopie"));
        return target;
    };

    // Another club's backup made under a newer version of the program.
    const QString newer = variant(QStringLiteral("neuer"));
    {
        clsDbLayer writer;
        ASSERT_TRUE(writer.OpenIt(newer + QStringLiteral("/TAVORO2005.mdb"), false, true));
        {
            const writecheck::TestWrites planted("a club made to look as a later version left it");
            ASSERT_TRUE(writer.ExecuteSQL(QStringLiteral("UPDATE PARAMETER SET WERT = '999' WHERE FELD = 'VERSION'")));
        }
    }
    // A backup whose database file is damaged: a page of ADRESSEN overwritten.
    const QString damaged = variant(QStringLiteral("beschaedigt"));
    {
        const QString file = damaged + QStringLiteral("/TAVORO2005.mdb");
        qint64 page = 0;
        qint64 pageSize = 0;
        {
            clsDbLayer reader;
            ASSERT_TRUE(reader.OpenIt(file, true, true));
            page = reader
                       .OpenNative(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'ADRESSEN'"), {},
                                   QString(), QString())
                       ->Value(0)
                       .toLongLong();
            pageSize =
                reader.OpenNative(QStringLiteral("PRAGMA page_size"), {}, QString(), QString())->Value(0).toLongLong();
        }
        ASSERT_GT(page, 1);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek((page - 1) * pageSize));
        ASSERT_EQ(f.write(QByteArray(int(pageSize), char(0xA5))), pageSize);
    }
    // A crafted club file whose version is a query that never ends; once the restore waited for it forever, with
    // the club held against every other user.
    const QString crafted = variant(QStringLiteral("praepariert"));
    {
        clsDbLayer writer;
        ASSERT_TRUE(writer.OpenIt(crafted + QStringLiteral("/TAVORO2005.mdb"), false, true));
        ASSERT_TRUE(writer.ExecuteNative(QStringLiteral("DROP TABLE PARAMETER"), {}, QString(), QString()));
        ASSERT_TRUE(writer.ExecuteNative(QStringLiteral("CREATE VIEW PARAMETER AS WITH RECURSIVE n(x) AS (SELECT 1 "
                                                        "UNION ALL SELECT x + 1 FROM n) SELECT 'VERSION' AS FELD, x AS "
                                                        "WERT FROM n WHERE x < 0"),
                                         {}, QString(), QString()));
    }
    // A file of that name that is no database at all, and a folder without a database.
    const QString foreign = QDir(backups).filePath(QStringLiteral("fremd"));
    ASSERT_TRUE(writeAll(foreign + QStringLiteral("/tavoro2005.mdb"), "Das ist keine Datenbank."));
    const QString noDatabase = QDir(backups).filePath(QStringLiteral("ohneDatenbank"));
    ASSERT_TRUE(writeAll(noDatabase + QStringLiteral("/DASI.DAT"), "Beschreibung"));

    const auto notABackup = [](const QString &backup) {
        return QStringLiteral("Die Datei %1 ist keine Datensicherung eines Vereins oder sie ist beschädigt. "
                              "Datenrücksicherung kann nicht gestartet werden.")
            .arg(QDir(backup).filePath(QStringLiteral("TAVORO2005.mdb")));
    };
    const QString programVersion = db().DatabaseVersion();
    struct Case
    {
        QString folder;
        QString message;
    };
    const Case cases[] = {
        {QDir(backups).filePath(QStringLiteral("gibtEsNicht")),
         QStringLiteral("Ungültiger Pfad. Datenrücksicherung kann nicht gestartet werden. Ordner Kalvera_Dasi muss "
                        "geöffnet sein.")},
        {noDatabase, QStringLiteral("Ungültiger Pfad - es konnte keine Datenbank im angegebenen Pfad gefunden werden. "
                                    "Datenrücksicherung kann nicht gestartet werden.")},
        {foreign, notABackup(foreign).replace(QStringLiteral("TAVORO2005.mdb"), QStringLiteral("tavoro2005.mdb"))},
        {newer,
         QStringLiteral("Die Datei %1/TAVORO2005.mdb wurde von einer neueren Programmversion gesichert "
                        "(Datenbankversion 999, dieses Programm kennt die Version %2). Bitte installieren Sie die "
                        "aktuelle Programmversion. Datenrücksicherung kann nicht gestartet werden.")
             .arg(newer, programVersion)},
        {crafted, notABackup(crafted)},
        {damaged, notABackup(damaged)},
    };
    execute(QStringLiteral("UPDATE ADRESSEN SET NAME1 = 'Nachher' WHERE ADR_INR = 1"));
    ASSERT_TRUE(writeAll(texts + QStringLiteral("/brief.txt"), "Brief neu"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        messages.clear();
        const QByteArray before = readAll(databasePath);
        QElapsedTimer took;
        took.start();
        EXPECT_EQ(application->Datenruecksicherung(c.folder), 1);
        EXPECT_LT(took.elapsed(), testtime::bound(10000));
        EXPECT_FALSE(db().HoldsExclusively());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, c.message) << messages[0].text.toStdString();
        EXPECT_EQ(messages[0].style, platform::vbInformation);
        EXPECT_EQ(messages[0].title, QStringLiteral("Hinweis"));
        EXPECT_TRUE(readAll(databasePath) == before) << "the club's database is byte for byte as it was";
        EXPECT_EQ(errors.Count(), 0) << errorText();
        EXPECT_EQ(application->Databasename(), databasePath);
        EXPECT_EQ(name1(), QStringLiteral("Nachher"));
        EXPECT_EQ(readAll(texts + QStringLiteral("/brief.txt")), "Brief neu");
        EXPECT_EQ(leftovers(), QStringList());
    }
    execute(QStringLiteral("UPDATE ADRESSEN SET NAME1 = 'Weiter' WHERE ADR_INR = 1"));
}

// A symbolic link may point anywhere outside the club's folders: a backup copies nothing through one, and a restore
// takes no backup that holds one, database or text. Both say which link stopped them.
TEST_F(Backup, NeitherBackupNorRestoreCopiesThroughALink)
{
    const QString secret = folder.filePath(QStringLiteral("geheim.txt"));
    ASSERT_TRUE(writeAll(secret, "geheim"));
    ASSERT_TRUE(QFile::link(secret, texts + QStringLiteral("/vorlagen/verweis.txt")));
    std::shared_ptr<BackupCatalogEntry> refused = std::make_shared<CatalogEntry>();
    application->Datensicherung(backups, refused);
    EXPECT_EQ(refused, nullptr);
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_TRUE(errors.Item(1)->DescriptionOriginal.contains(QStringLiteral("enthält die Verknüpfung"))) << errorText();
    EXPECT_FALSE(QFileInfo::exists(backupFolder()));
    errors.Clear();
    ASSERT_TRUE(QFile::remove(texts + QStringLiteral("/vorlagen/verweis.txt")));

    const std::shared_ptr<BackupCatalogEntry> entry = backup(backups);
    ASSERT_TRUE(entry) << errorText();
    execute(QStringLiteral("UPDATE ADRESSEN SET NAME1 = 'Nachher' WHERE ADR_INR = 1"));
    const QString database = backupFolder() + QStringLiteral("/TAVORO2005.mdb");
    const QString text = backupFolder() + QStringLiteral("/TEXTE/brief.txt");
    // Links in place of the backup's text and of its database (to a database of another club, say).
    for (const QString &linked : {text, database}) {
        SCOPED_TRACE(linked.toStdString());
        const QString kept = linked + QStringLiteral(".kopie");
        ASSERT_TRUE(QFile::rename(linked, kept));
        ASSERT_TRUE(QFile::link(linked == text ? secret : kept, linked));
        messages.clear();
        EXPECT_EQ(application->Datenruecksicherung(entry->SPEICHERORT()), 1);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].text.contains(QStringLiteral("enthält die Verknüpfung")))
            << messages[0].text.toStdString();
        EXPECT_EQ(name1(), QStringLiteral("Nachher"));
        EXPECT_EQ(readAll(texts + QStringLiteral("/brief.txt")), "Brief alt");
        ASSERT_TRUE(QFile::remove(linked));
        ASSERT_TRUE(QFile::rename(kept, linked));
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// Whoever may write the club's folder can rename the folders the restore makes for the texts (".TEXTE.neu-…",
// ".TEXTE.alt-…") away the moment they were made and put a link to a folder of the user's in their place, and do the
// same to the text folder, or plant a link in it, as the restored texts are made writable: the walk over the texts
// gave a file of the user's outside the club another mode, and the restore said it had succeeded. The restore works in
// the folders it made and holds, and changes modes only of the files in the text folder it holds: nothing outside is
// written, moved or given another mode.
TEST_F(Backup, RestoredTextsGoNowhereThroughAFolderSwappedForALinkAndNoModeChangesOutside)
{
    const std::shared_ptr<BackupCatalogEntry> entry = backup(backups);
    ASSERT_TRUE(entry) << errorText();
    const QString club = QDir::cleanPath(folder.path());
    // How often the text folder is made or opened in a restore: the last time is the walk over its files.
    int textsHeld = 0;
    {
        const testfiles::SwappedFolders watched(testfiles::FolderSwap::LinkInItsPlace,
                                                [](const QString &, int) { return false; });
        ASSERT_EQ(application->Datenruecksicherung(entry->SPEICHERORT()), 0) << errorText();
        textsHeld = int(watched.made().count(texts));
        ASSERT_GT(textsHeld, 0);
    }
    const auto ownFolder = [&](const QString &made, const char *what) {
        const QString start = club + QStringLiteral("/.TEXTE.") + QLatin1String(what) + QLatin1Char('-');
        return made.startsWith(start) && !made.mid(start.size()).contains(QLatin1Char('/'));
    };
    const struct
    {
        const char *what;
        testfiles::FolderSwap swap;
        std::function<bool(const QString &, int)> when;
    } cases[] = {
        {"the folder the texts are staged in", testfiles::FolderSwap::LinkInItsPlace,
         [&](const QString &made, int time) { return time == 1 && ownFolder(made, "neu"); }},
        {"the folder the replaced texts are kept in", testfiles::FolderSwap::LinkInItsPlace,
         [&](const QString &made, int time) { return time == 1 && ownFolder(made, "alt"); }},
        {"the text folder as its files are made writable", testfiles::FolderSwap::LinkInItsPlace,
         [&](const QString &made, int time) { return made == texts && time == textsHeld; }},
        {"a link in the text folder as its files are made writable", testfiles::FolderSwap::LinkPlantedInIt,
         [&](const QString &made, int time) { return made == texts && time == textsHeld; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeAll(texts + QStringLiteral("/brief.txt"), "Brief neu"));
        messages.clear();
        {
            const testfiles::SwappedFolders swapped(c.swap, c.when);
            EXPECT_EQ(application->Datenruecksicherung(entry->SPEICHERORT()), 0) << errorText();
            EXPECT_EQ(swapped.changed().size(), 1);
            EXPECT_EQ(swapped.outsideChanged(), "");
            EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
        }
        // The club as it was for the next case: the text folder put back, the links gone.
        if (QFileInfo(texts).isSymLink()) {
            ASSERT_TRUE(QFile::remove(texts));
            ASSERT_TRUE(QDir().rename(texts + QStringLiteral(".weg"), texts));
        }
        QFile::remove(texts + QStringLiteral("/verweis.txt"));
        for (const QString &own :
             QDir(club).entryList({QStringLiteral(".TEXTE.*")}, QDir::AllEntries | QDir::Hidden | QDir::System)) {
            if (!QFile::remove(QDir(club).filePath(own)))
                QDir(QDir(club).filePath(own)).removeRecursively();
        }
        EXPECT_EQ(readAll(texts + QStringLiteral("/brief.txt")), "Brief alt");
        EXPECT_EQ(name1(), QStringLiteral("Vorher"));
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// Opening the restored database fails once (its upgrade, say): the club gets its old database back, open.
class FailingOnce : public DDCHook
{
public:
    explicit FailingOnce(DDCHook *next) : m_next(next) {}
    Result BringUpToDate(clsDbLayer &Quelle) override
    {
        if (m_failed)
            return m_next->BringUpToDate(Quelle);
        m_failed = true;
        Quelle.reportError(3343, QStringLiteral("Die Datenbank kann nicht aktualisiert werden."),
                           QStringLiteral("Test"), QStringLiteral("BringUpToDate"));
        return Result::Failed;
    }

private:
    DDCHook *m_next;
    bool m_failed = false;
};

TEST_F(Backup, AFailureAfterTheSwapPutsTheOldDatabaseBack)
{
    const std::shared_ptr<BackupCatalogEntry> entry = backup(backups);
    ASSERT_TRUE(entry) << errorText();
    execute(QStringLiteral("UPDATE ADRESSEN SET NAME1 = 'Nachher' WHERE ADR_INR = 1"));
    FailingOnce hook(schema.get());
    clsDbLayer::setSchemaHook(&hook);
    EXPECT_EQ(application->Datenruecksicherung(entry->SPEICHERORT()), 1);
    clsDbLayer::setSchemaHook(schema.get());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("kann nicht geöffnet werden")))
        << messages[0].text.toStdString();
    EXPECT_EQ(application->Databasename(), databasePath);
    EXPECT_EQ(name1(), QStringLiteral("Nachher"));
    EXPECT_EQ(leftovers(), QStringList());
}

// ---------------------------------------------------------------------------------------------------------------
// Several users on the club: the restore replaces the club's file only while nobody else has it open
// ---------------------------------------------------------------------------------------------------------------

const QString othersWork = QStringLiteral(
    "Die Datenrücksicherung ist nicht möglich, solange andere Benutzer mit dem Verein arbeiten. Bitte lassen Sie alle "
    "anderen Benutzer den Verein schließen und versuchen Sie es erneut.");

// A write in progress whose pages are in the file already: more rows than the cache holds, in a table of the
// layer's own name space, with the pages as they were waiting in the journal.
bool beginLargeWrite(clsDbLayer &db, const QString &table)
{
    bool ok = db.ExecuteNative(QStringLiteral("PRAGMA cache_size=10"), {}, QString(), QString()) && db.BeginTrans() &&
              db.ExecuteNative(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (TEXT_ TEXT)").arg(table), {}, QString(),
                               QString());
    for (int row = 0; ok && row < 300; ++row)
        ok = db.ExecuteNative(QStringLiteral("INSERT INTO %1 VALUES (?)").arg(table), {QString(1000, QLatin1Char('w'))},
                              QString(), QString());
    return ok && QFileInfo(db.DBName() + QStringLiteral("-journal")).size() > 0;
}

// A user whose program ends in the middle of a write: nobody holds the write lock any more.
void writeAndCrash(const QString &file)
{
    clsErrors errors;
    clsDbLayer db;
    db.setErrors(&errors);
    OtherUser writer;
    ASSERT_TRUE(writer.start([&](const QString &) {
        return db.OpenIt(file, false, true) && beginLargeWrite(db, QStringLiteral("zr_unfertig"))
                   ? QStringLiteral("mitten drin")
                   : QStringLiteral("fehlgeschlagen");
    }));
    ASSERT_EQ(writer.ask(QStringLiteral("schreiben")), QStringLiteral("mitten drin"));
    writer.kill();
    ASSERT_GT(QFileInfo(file + QStringLiteral("-journal")).size(), 0);
}

class SharedClub : public Backup
{
protected:
    void SetUp() override
    {
        Backup::SetUp();
        otherLayer.setErrors(&errors);
        entry = backup(backups);
        ASSERT_TRUE(entry) << errorText();
        execute(QStringLiteral("UPDATE ADRESSEN SET NAME1 = 'Nachher' WHERE ADR_INR = 1"));
    }

    // Starts the other user while this process has the club closed.
    void startOtherUser()
    {
        db().CloseIt();
        ASSERT_TRUE(other.start([this](const QString &command) { return otherUsersWork(command); }));
        ASSERT_TRUE(db().OpenIt(databasePath)) << errorText();
    }

    // The other user's program: a layer of its own on the club's file.
    QString otherUsersWork(const QString &command)
    {
        const QStringList words = command.split(QLatin1Char(' '));
        const int id = words.value(1).toInt();
        errors.Clear();
        bool ok = true;
        QString answer = QStringLiteral("ok");
        if (words[0] == QLatin1String("oeffnen")) {
            ok = otherLayer.OpenIt(databasePath, false, true);
        } else if (words[0] == QLatin1String("speichern")) {
            {
                const writecheck::TestWrites planted("another user's change, made by hand");
                ok = otherLayer.ExecuteSQL(
                    QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, NAME1) "
                                   "VALUES (?, ?, ?, ?, ?)"),
                    {id, id, id, id, QStringLiteral("Andere %1").arg(id)}, QStringLiteral("Test"),
                    QStringLiteral("speichern"));
            }
        } else if (words[0] == QLatin1String("beginnen")) {
            ok = beginLargeWrite(otherLayer, QStringLiteral("zr_andere"));
        } else if (words[0] == QLatin1String("bestaetigen")) {
            ok = otherLayer.CommitTrans();
        } else if (words[0] == QLatin1String("name")) {
            const DBRecordsetPtr rows =
                otherLayer.OpenRecordset(QStringLiteral("SELECT NAME1 FROM ADRESSEN WHERE ID = ?"), {id},
                                         QStringLiteral("Test"), QStringLiteral("name"));
            answer = rows && rows->RecordCount() > 0 ? rows->Value(0).toString() : QStringLiteral("(keine)");
        } else if (words[0] == QLatin1String("schliessen")) {
            otherLayer.CloseIt();
        }
        if (ok && errors.Count() == 0)
            return answer;
        return errors.Count() > 0 ? errors.Item(1)->DescriptionOriginal : QStringLiteral("fehlgeschlagen");
    }

    int rowsWithId(int id)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE ID = ?"), {id}).toInt();
    }

    QStringList journals() const { return QDir(folder.path()).entryList({QStringLiteral("*-journal")}, QDir::Files); }

    // A restore that works and leaves nothing of its own behind; it first tells `said` where that is given (what it
    // made of a restore that ended in the middle).
    void restoreSucceeds(const QString &said = QString())
    {
        messages.clear();
        EXPECT_EQ(application->Datenruecksicherung(entry->SPEICHERORT()), 0);
        if (!said.isEmpty() && !messages.empty()) {
            EXPECT_TRUE(messages.front().text.contains(said)) << messages.front().text.toStdString();
            messages.erase(messages.begin());
        }
        EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
        EXPECT_EQ(errors.Count(), 0) << errorText();
        EXPECT_EQ(name1(), QStringLiteral("Vorher"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN")).toInt(), 1);
        EXPECT_TRUE(db().CheckIntegrity(QStringLiteral("Test"), QStringLiteral("restoreSucceeds"))) << errorText();
        EXPECT_EQ(leftovers(), QStringList());
        EXPECT_EQ(journals(), QStringList());
    }

    std::shared_ptr<BackupCatalogEntry> entry;
    clsDbLayer otherLayer;
    OtherUser other;
};

// The other user saves, has a save in progress whose pages are in the file already, and saves again later; the
// restore is refused with a message while the other user is there, and every save of the other user stays. Once the
// other user has closed (or ended without closing, as a crash does), the restore goes through, and what the other
// user saves after that is in the restored file.
TEST_F(SharedClub, TheRestoreWaitsForTheOtherUsersAndNoSaveOfTheirsIsLost)
{
    ASSERT_NO_FATAL_FAILURE(startOtherUser());
    constexpr int rounds = 4;
    int refused = 0;
    int restored = 0;
    int savesKept = 0;
    for (int round = 1; round <= rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        execute(QStringLiteral("UPDATE ADRESSEN SET NAME1 = 'Nachher' WHERE ADR_INR = 1"));
        ASSERT_EQ(other.ask(QStringLiteral("oeffnen")), QStringLiteral("ok"));
        ASSERT_EQ(other.ask(QStringLiteral("speichern %1").arg(100 + round)), QStringLiteral("ok"));
        ASSERT_EQ(other.ask(QStringLiteral("beginnen")), QStringLiteral("ok"));

        messages.clear();
        const QByteArray before = readAll(databasePath);
        EXPECT_EQ(application->Datenruecksicherung(entry->SPEICHERORT()), 1);
        ASSERT_EQ(messages.size(), 1u);
        refused += messages[0].text == othersWork ? 1 : 0;
        EXPECT_EQ(messages[0].text, othersWork);
        EXPECT_EQ(messages[0].style, platform::vbInformation);
        EXPECT_EQ(messages[0].title, QStringLiteral("Hinweis"));
        EXPECT_EQ(errors.Count(), 0) << errorText();
        EXPECT_TRUE(readAll(databasePath) == before) << "the club's file changed";
        EXPECT_EQ(leftovers(), QStringList());

        ASSERT_EQ(other.ask(QStringLiteral("bestaetigen")), QStringLiteral("ok"));
        ASSERT_EQ(other.ask(QStringLiteral("speichern %1").arg(200 + round)), QStringLiteral("ok"));
        const bool kept = rowsWithId(100 + round) == 1 && rowsWithId(200 + round) == 1 &&
                          scalar(QStringLiteral("SELECT COUNT(*) FROM zr_andere")).toInt() == 300 &&
                          name1() == QStringLiteral("Nachher");
        savesKept += kept ? 1 : 0;
        EXPECT_TRUE(kept);

        if (round % 2 == 0) {
            ASSERT_EQ(other.ask(QStringLiteral("schliessen")), QStringLiteral("ok"));
        } else {
            other.kill();
            ASSERT_NO_FATAL_FAILURE(startOtherUser());
        }
        restoreSucceeds();
        restored += name1() == QStringLiteral("Vorher") ? 1 : 0;
        EXPECT_EQ(rowsWithId(100 + round), 0);

        // Back at work, the other user finds the restored club, and what it saves there stays.
        ASSERT_EQ(other.ask(QStringLiteral("oeffnen")), QStringLiteral("ok"));
        EXPECT_EQ(other.ask(QStringLiteral("name 1")), QStringLiteral("Vorher"));
        ASSERT_EQ(other.ask(QStringLiteral("speichern %1").arg(300 + round)), QStringLiteral("ok"));
        EXPECT_EQ(rowsWithId(300 + round), 1);
        ASSERT_EQ(other.ask(QStringLiteral("schliessen")), QStringLiteral("ok"));
    }
    EXPECT_EQ(refused, rounds);
    EXPECT_EQ(restored, rounds);
    EXPECT_EQ(savesKept, rounds);
    std::cout << "[ figures  ] " << rounds << " rounds with another user: restores refused while the user worked "
              << refused << ", restores done after the user left " << restored << ", rounds with every save kept "
              << savesKept << '\n';
}

// A restore killed while it opened the restored file, with a write of its own in progress: the restored file with a
// hot journal and the old file kept as ".alt" are left. The next restore must go through.
class PausingHook : public DDCHook
{
public:
    PausingHook(DDCHook *next, OtherUser &user) : m_next(next), m_user(user) {}
    Result BringUpToDate(clsDbLayer &Quelle) override
    {
        if (++m_calls < 2)
            return m_next->BringUpToDate(Quelle);
        const bool ok = beginLargeWrite(Quelle, QStringLiteral("zr_unfertig"));
        m_user.tell(ok ? QStringLiteral("mitten drin") : QStringLiteral("fehlgeschlagen"));
        m_user.nextLine(); // until the test ends this process
        return Result::Failed;
    }

private:
    DDCHook *m_next;
    OtherUser &m_user;
    int m_calls = 0;
};

TEST_F(SharedClub, ARestoreKilledWhileItOpenedTheRestoredFileLeavesNothingInTheWayOfTheNext)
{
    db().CloseIt();
    OtherUser restorer;
    ASSERT_TRUE(restorer.start([&](const QString &) {
        // The dictionary opened anew: the restore's program works on the test's files.
        if (!schema->Initialize(QDir(platform::programFolder()).filePath(QStringLiteral("DDC.mdb"))))
            return QStringLiteral("kein Wörterbuch");
        PausingHook hook(schema.get(), restorer);
        clsDbLayer::setSchemaHook(&hook);
        if (!db().OpenIt(databasePath))
            return QStringLiteral("nicht geöffnet");
        application->Datenruecksicherung(entry->SPEICHERORT());
        return QStringLiteral("zu Ende");
    }));
    ASSERT_EQ(restorer.ask(QStringLiteral("zuruecksichern")), QStringLiteral("mitten drin"));
    restorer.kill();
    ASSERT_TRUE(QFileInfo::exists(databasePath + QStringLiteral(".alt")));
    ASSERT_GT(QFileInfo(databasePath + QStringLiteral("-journal")).size(), 0);

    ASSERT_TRUE(db().OpenIt(databasePath)) << errorText();
    EXPECT_FALSE(db().TableExists(QStringLiteral("zr_unfertig"))) << "the write of the killed restore is undone";
    execute(QStringLiteral("UPDATE ADRESSEN SET NAME1 = 'Dazwischen' WHERE ADR_INR = 1"));
    // The killed restore had put the backup's database in place: the next one tells that it finished it.
    restoreSucceeds(QStringLiteral("Sie ist nun abgeschlossen"));
}

// What a restore killed while it compacted the copy of the backup leaves: the copy under ".neu" with a hot journal
// beside it, from another backup, and an old ".alt". Played into the next copy of that name, that journal would mix
// another backup's pages into it.
TEST_F(SharedClub, ARestoreKilledWhileItCompactedItsCopyLeavesNothingInTheWayOfTheNext)
{
    const QString newFile = databasePath + QStringLiteral(".neu");
    ASSERT_TRUE(db().BackupTo(newFile, QStringLiteral("Test"), QStringLiteral("Vorbereitung"))) << errorText();
    ASSERT_NO_FATAL_FAILURE(writeAndCrash(newFile));
    ASSERT_TRUE(writeAll(databasePath + QStringLiteral(".alt"), "Rest einer alten Datenbank"));
    ASSERT_TRUE(writeAll(databasePath + QStringLiteral(".alt-journal"), QByteArray(600, '\x17')));
    restoreSucceeds();
}
} // namespace
