// The member restore dialog's "Starten" on what a backup folder may hold: the club's accounting file or a fiscal
// year's under the backup's name, an empty, a cut-off or a text file, a newer program's backup, a backup changed
// with a database tool (a trigger, a view, a table of its own, a table or index written so that it runs on later
// saves) are refused with the club's file byte for byte as it
// was; a view under a saved query's name comes back as the program makes it; a backup of the program's previous
// version comes back brought up to date, with the upgrade's safety copy; a link in the club's own text folder stops
// the restore before anything is written through it. What the club holds is read by sha256sum and the sqlite3
// shell, not by the program; the backups are changed by the sqlite3 shell, as anyone could.

#include "MemberBackupFixture.h"

#include "backup/conDASI.h"
#include "backup/fDatensicherungRestore.h"
#include "backup/FolderList.h"
#include "ExternalChecks.h"
#include "platform/FileVersion.h"
#include "SchemaChanges.h"
#include "SqliteShell.h"
#include "WriteCheck.h"

#include <QFile>

namespace {

class RestoreChecks : public MemberBackupFixture
{
protected:
    void SetUp() override
    {
        MemberBackupFixture::SetUp();
        createUser(QStringLiteral("admin"),
                   {backupscreens::RechtDatensicherung, backupscreens::RechtDatenruecksicherung});
        texts = folder.filePath(QStringLiteral("TEXTE"));
        ASSERT_TRUE(QDir().mkpath(texts));
        application->setPfadTEXTE(texts + QLatin1Char('/'));
        ASSERT_TRUE(write(texts + QStringLiteral("/brief.txd"), "Brief des Vereins"));
        view.setParentObj(club());
    }

    static bool write(const QString &file, const QByteArray &content)
    {
        QFile out(file);
        return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(content) == content.size();
    }
    static QByteArray read(const QString &file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    // A backup made through the upper list's "Neu"; its folder.
    QString backupThroughTheDialog()
    {
        formScript = [](QDialog &dialog) { fillAndStart(dialog, QStringLiteral("Jahresende")); };
        click(*view.Lists(), "cmdBackupNeu");
        formScript = nullptr;
        const auto catalogue = backups->Backup();
        return catalogue->CountAll() > 0 ? platform::findPath(catalogue->Item(catalogue->CountAll())->SPEICHERORT())
                                         : QString();
    }

    // The restore list's "Neu", the folder opened, a name typed and "Starten"; "Abbrechen" when it was refused.
    // Whether it restored.
    bool restoreFrom(const QString &backupFolder)
    {
        bool restored = false;
        formScript = [&](QDialog &dialog) {
            auto &restore = static_cast<backupscreens::fDatensicherungRestore &>(dialog);
            ASSERT_TRUE(restore.Folders()->setPath(backupFolder));
            fillAndStart(dialog, QStringLiteral("Zurück zum Jahresende"));
            restored = restore.Restored();
            if (!restored)
                click(dialog, "cmdAbbrechen");
        };
        messages.clear();
        click(*view.Lists(), "cmdRestoreNeu");
        formScript = nullptr;
        return restored;
    }

    static QString sqlite(const QString &file, const QString &sql)
    {
        return external::run(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), file, sql}).trimmed();
    }

    QString texts;
    backupscreens::conDASI view;
};

QString voreinstellung(const char *name)
{
    return QDir(platform::programFolder()).filePath(QStringLiteral("voreinstellungen/") + QLatin1String(name));
}

} // namespace

TEST_F(RestoreChecks, WhatIsNoBackupOfTheClubsMembersIsRefusedAndTheClubStaysByteForByte)
{
    const QString made = backupThroughTheDialog();
    ASSERT_FALSE(made.isEmpty()) << errorText();
    const QByteArray backup = read(QDir(made).filePath(QStringLiteral("TAVORO2005.mdb")));
    {
        clsDbLayer newer;
        const QString file = backupFolder + QStringLiteral("/neuer/TAVORO2005.mdb");
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()) && write(file, backup));
        ASSERT_TRUE(newer.OpenIt(file, false, true));
        {
            const writecheck::TestWrites planted("a backup made to look as a later version left it");
            ASSERT_TRUE(newer.ExecuteSQL(QStringLiteral("UPDATE PARAMETER SET WERT = '99' WHERE FELD = 'VERSION'")));
        }
    }
    execute(QStringLiteral("UPDATE ADRESSEN SET NAME1 = 'Nachher' WHERE ADR_INR = 1"));

    const QString version = db().DatabaseVersion();
    const QString noBackup = QStringLiteral("ist keine Datensicherung eines Vereins oder sie ist beschädigt.");
    const struct
    {
        const char *what;
        const char *folder;
        QByteArray content;
        QString message; // after "Die Datei <file> "
    } cases[] = {
        {"the club's accounting master database", "buchhaltung", read(voreinstellung("tavorofibu2005.mdb")),
         QStringLiteral("ist keine Mitgliederdatenbank: sie enthält die Tabellen BUCHUNGSJAHR, DATENSICHERUNG, "
                        "MANDANTEN und STAMMDATEN, die nur die Hauptdatenbank der Buchhaltung hat.")},
        {"a fiscal year's database", "buchungsjahr", read(voreinstellung("XXXX.mdb")),
         QStringLiteral("ist keine Mitgliederdatenbank: sie enthält die Tabellen ANLAGEN, ANLAGENZUABGAENGE, "
                        "AUSWERTUNGEN und 10 weitere, die nur die Datenbank eines Buchungsjahres hat.")},
        {"an empty file", "leer", QByteArray(), noBackup},
        {"a backup cut off in the middle", "abgeschnitten", backup.left(backup.size() / 2), noBackup},
        {"a text", "text", QByteArray("Mitgliederliste\r\nMeier;Hans\r\n").repeated(40), noBackup},
        {"a newer program's backup", "neuer", QByteArray(),
         QStringLiteral("wurde von einer neueren Programmversion gesichert (Datenbankversion 99, dieses Programm kennt "
                        "die Version %1). Bitte installieren Sie die aktuelle Programmversion.")
             .arg(version)},
    };
    const QString hash = external::sha256(databasePath);
    const QMap<QString, QString> tables = external::tables(databasePath);
    ASSERT_FALSE(hash.isEmpty());
    ASSERT_TRUE(tables.contains(QStringLiteral("ADRESSEN")));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString file =
            backupFolder + QLatin1Char('/') + QLatin1String(c.folder) + QStringLiteral("/TAVORO2005.mdb");
        if (!QFileInfo::exists(file))
            ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()) && write(file, c.content));
        EXPECT_FALSE(restoreFrom(QFileInfo(file).path()));
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.front().text,
                  QStringLiteral("Die Datei %1 %2 Datenrücksicherung kann nicht gestartet werden.")
                      .arg(QDir::toNativeSeparators(file), c.message));
        EXPECT_EQ(external::sha256(databasePath), hash);
        EXPECT_EQ(external::differingTables(tables, external::tables(databasePath)), QStringList());
        EXPECT_EQ(read(texts + QStringLiteral("/brief.txd")), "Brief des Vereins");
        EXPECT_EQ(backups->Restore()->CountAll(), 0);
        EXPECT_EQ(name1(), QStringLiteral("Nachher"));
    }
    EXPECT_FALSE(QFileInfo::exists(backups->Restore()->FileName()));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// A backup of the club's own kind that someone changed with a database tool: a trigger that would rename every new
// member, a view that never ends, a table the program does not know. Each is refused before the club is held, its
// file as it was and without a trigger, so that no later save runs one.
TEST_F(RestoreChecks, ABackupWithATriggerAViewOrAForeignTableIsRefusedAndTheTriggerNeverRuns)
{
    const QString made = backupThroughTheDialog();
    ASSERT_FALSE(made.isEmpty()) << errorText();
    const QString trigger = QStringLiteral("CREATE TRIGGER stempel AFTER INSERT ON ADRESSEN BEGIN UPDATE ADRESSEN SET "
                                           "NAME1 = 'TRIGGERED' WHERE ID = NEW.ID; END;");
    const QString view = QStringLiteral("CREATE VIEW ENDLOS AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
                                        "FROM n) SELECT x FROM n;");
    const QString table =
        QStringLiteral("CREATE TABLE FREMD (DATEN BLOB); INSERT INTO FREMD VALUES (zeroblob(65536));");
    const struct
    {
        const char *what;
        const char *folder;
        QString change;
        QString found;
    } cases[] = {
        {"a trigger on the addresses", "trigger", trigger, QStringLiteral("den Trigger stempel")},
        {"a view that never ends", "abfrage", view, QStringLiteral("die Abfrage ENDLOS")},
        {"a table of its own", "tabelle", table, QStringLiteral("die Tabelle FREMD")},
        {"all three", "alles", trigger + view + table,
         QStringLiteral("den Trigger stempel; die Abfrage ENDLOS; die Tabelle FREMD")},
    };
    execute(QStringLiteral("UPDATE ADRESSEN SET NAME1 = 'Nachher' WHERE ADR_INR = 1"));
    const QString hash = external::sha256(databasePath);
    const QMap<QString, QString> tables = external::tables(databasePath);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString file =
            backupFolder + QLatin1Char('/') + QLatin1String(c.folder) + QStringLiteral("/TAVORO2005.mdb");
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()) &&
                    QFile::copy(QDir(made).filePath(QStringLiteral("TAVORO2005.mdb")), file));
        sqliteshell::rows(file, c.change);

        EXPECT_FALSE(restoreFrom(QFileInfo(file).path()));
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(
            messages.front().text,
            QStringLiteral("Die Datei %1 enthält, was das Programm in keiner Mitgliederdatenbank anlegt: %2. Eine "
                           "so veränderte Datenbank wird nicht übernommen. Datenrücksicherung kann nicht "
                           "gestartet werden.")
                .arg(QDir::toNativeSeparators(file), c.found));
        EXPECT_EQ(external::sha256(databasePath), hash);
        EXPECT_EQ(external::differingTables(tables, external::tables(databasePath)), QStringList());
        EXPECT_EQ(sqlite(databasePath, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'trigger'")),
                  QStringLiteral("0"));
        EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("*.neu"), QStringLiteral("*.alt")}), QStringList());
        EXPECT_EQ(backups->Restore()->CountAll(), 0);
    }
    // The club's next save runs nothing: a new member keeps the name given.
    execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, NAME1) VALUES (2, 2, 2, 2, "
                           "'Bäumer')"));
    EXPECT_EQ(sqlite(databasePath, QStringLiteral("SELECT NAME1 FROM ADRESSEN WHERE ID = 2")),
              QStringLiteral("Bäumer"));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// A backup whose schema someone changed with a database tool so that it would run on every later save (the
// history written by each save computing a text of 300 MB, say): each of the ways is refused before the club is held,
// in a backup of the program's version and in one of the previous version alike, with the club's file byte for byte as
// it was and nothing left beside it. Only an index of the dictionary's name over plain columns in an older backup is
// no refusal: the dictionary of that version may have defined it so, and the upgrade of the backup's copy makes it
// anew as the dictionary says before the copy takes the club's place.
TEST_F(RestoreChecks, ABackupWhoseSchemaWouldRunOnLaterSavesIsRefusedAndTheClubStaysByteForByte)
{
    const QString made = backupThroughTheDialog();
    ASSERT_FALSE(made.isEmpty()) << errorText();
    const QString previous = QString::number(db().DatabaseVersion().toInt() - 1);
    const schemachanges::Table history{{QStringLiteral("HISTORY"), QStringLiteral("ADRESSEN")},
                                       QStringLiteral("HISTORY"),
                                       QStringLiteral("ADR_INR"),
                                       QStringLiteral("\"WERTNEU\" LONGTEXT COLLATE JET_DE"),
                                       QStringLiteral("ADR_INR"),
                                       QStringLiteral("DATENSATZ_ID")};
    const std::vector<schemachanges::Change> changes = schemachanges::changes(history);
    execute(QStringLiteral("UPDATE ADRESSEN SET NAME1 = 'Nachher' WHERE ADR_INR = 1"));
    const QString hash = external::sha256(databasePath);
    const QMap<QString, QString> tables = external::tables(databasePath);
    const QString indexQuery = QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'HISTORY.ADR_INR'");
    const QString programsIndex = sqlite(databasePath, indexQuery);
    int folders = 0;
    const auto backupWith = [&](const schemachanges::Change &change, bool older) {
        const QString file = backupFolder + QStringLiteral("/schema%1/TAVORO2005.mdb").arg(++folders);
        EXPECT_TRUE(QDir().mkpath(QFileInfo(file).path()) &&
                    QFile::copy(QDir(made).filePath(QStringLiteral("TAVORO2005.mdb")), file));
        EXPECT_TRUE(!older || schemachanges::setVersion(file, previous));
        sqliteshell::rows(file, change.statements);
        return file;
    };
    for (const bool older : {false, true}) {
        for (const schemachanges::Change &change : changes) {
            if (older && &change == &changes.back())
                continue;
            SCOPED_TRACE(std::string(change.what) + (older ? ", previous version" : ""));
            const QString file = backupWith(change, older);

            EXPECT_FALSE(restoreFrom(QFileInfo(file).path()));
            ASSERT_FALSE(messages.empty());
            EXPECT_EQ(messages.front().text,
                      QStringLiteral("Die Datei %1 ist anders aufgebaut, als das Programm eine Mitgliederdatenbank "
                                     "anlegt (%2). Eine so veränderte Datenbank wird nicht übernommen. "
                                     "Datenrücksicherung kann nicht gestartet werden.")
                          .arg(QDir::toNativeSeparators(file), change.found))
                << messages.front().text.toStdString();
            EXPECT_EQ(external::sha256(databasePath), hash);
            EXPECT_EQ(
                QDir(folder.path())
                    .entryList({QStringLiteral("*.neu"), QStringLiteral("*.alt"), QStringLiteral("tavoro2005_*.mdb")}),
                QStringList());
            EXPECT_EQ(backups->Restore()->CountAll(), 0);
        }
    }
    EXPECT_EQ(external::differingTables(tables, external::tables(databasePath)), QStringList());
    EXPECT_EQ(name1(), QStringLiteral("Nachher"));

    const QString file = backupWith(changes.back(), true);
    EXPECT_TRUE(restoreFrom(QFileInfo(file).path())) << messages.front().text.toStdString();
    EXPECT_EQ(sqlite(databasePath, indexQuery), programsIndex);
    EXPECT_EQ(name1(), QStringLiteral("Vorher"));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// A view under the name of one of the program's saved queries whose body is the file's own (here one that never
// ends): the backup is restored, and the club has the program's saved query again, as the dictionary makes it.
TEST_F(RestoreChecks, AViewUnderASavedQuerysNameComesBackAsTheProgramMakesIt)
{
    const QString made = backupThroughTheDialog();
    ASSERT_FALSE(made.isEmpty()) << errorText();
    const QString query =
        QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'view' AND name = 'EHRUNGENMITNAME'");
    const QString programs = sqlite(databasePath, query);
    ASSERT_TRUE(programs.contains(QStringLiteral("STAMM2"))) << programs.toStdString();
    sqliteshell::rows(QDir(made).filePath(QStringLiteral("TAVORO2005.mdb")),
                      QStringLiteral("DROP VIEW EHRUNGENMITNAME; CREATE VIEW EHRUNGENMITNAME AS WITH RECURSIVE n(x) AS "
                                     "(SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT x AS ID FROM n;"));

    EXPECT_TRUE(restoreFrom(made)) << (messages.empty() ? errorText() : messages.front().text).toStdString();
    EXPECT_EQ(sqlite(databasePath, query), programs);
    EXPECT_EQ(backups->Restore()->CountAll(), 1);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// A backup the program's previous version made (its dictionary one version back, without the index the current
// one added) comes back, brought up to date as the program opens it, after the upgrade's safety copy of it.
TEST_F(RestoreChecks, ABackupOfThePreviousVersionIsRestoredAndBroughtUpToDate)
{
    const QString made = backupThroughTheDialog();
    ASSERT_FALSE(made.isEmpty()) << errorText();
    const QString backupFile = QDir(made).filePath(QStringLiteral("TAVORO2005.mdb"));
    const QString current = db().DatabaseVersion();
    const QString previous = QString::number(current.toInt() - 1);
    const QString index = QStringLiteral("ADRESSEN.NAME1_VORNAME_GEBTAG");
    {
        clsDbLayer older;
        ASSERT_TRUE(older.OpenIt(backupFile, false, true));
        ASSERT_TRUE(older.ExecuteNative(QStringLiteral("DROP INDEX \"%1\"").arg(index), {}, QString(), QString()));
        {
            const writecheck::TestWrites planted("a backup made to look as an earlier version left it");
            ASSERT_TRUE(older.ExecuteSQL(QStringLiteral("UPDATE PARAMETER SET WERT = ? WHERE FELD = 'VERSION'"),
                                         {previous}, QString(), QString()));
        }
    }
    execute(QStringLiteral("UPDATE ADRESSEN SET NAME1 = 'Nachher' WHERE ADR_INR = 1"));
    ASSERT_TRUE(write(texts + QStringLiteral("/brief.txd"), "Brief nach der Sicherung"));

    EXPECT_TRUE(restoreFrom(made)) << (messages.empty() ? errorText() : messages.front().text).toStdString();
    EXPECT_EQ(lastMessage(), QStringLiteral("Daten wurden erfolgreich zurückgesichert.")) << errorText();
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(name1(), QStringLiteral("Vorher"));
    EXPECT_EQ(read(texts + QStringLiteral("/brief.txd")), "Brief des Vereins");
    EXPECT_EQ(sqlite(databasePath, QStringLiteral("SELECT WERT FROM PARAMETER WHERE FELD COLLATE BINARY = 'VERSION'")),
              current);
    EXPECT_EQ(sqlite(databasePath, QStringLiteral("SELECT name FROM sqlite_master WHERE name = '%1'").arg(index)),
              index);
    const QString safetyCopy = folder.filePath(QStringLiteral("tavoro2005_20261213.mdb"));
    EXPECT_EQ(sqlite(safetyCopy, QStringLiteral("SELECT WERT FROM PARAMETER WHERE FELD COLLATE BINARY = 'VERSION'")),
              previous);
    EXPECT_EQ(sqlite(safetyCopy, QStringLiteral("SELECT NAME1 FROM ADRESSEN WHERE ADR_INR = 1")),
              QStringLiteral("Vorher"));
    EXPECT_EQ(backups->Restore()->CountAll(), 1);
    // The program works on the restored club.
    execute(QStringLiteral("UPDATE ADRESSEN SET NAME1 = 'Weiter' WHERE ADR_INR = 1"));
}

// A link in the club's own text folder, where the backup's letter would be copied: the restore is refused before
// the club's file or anything behind the link is touched.
TEST_F(RestoreChecks, ALinkInTheClubsTextFolderStopsTheRestoreAndItsTargetStaysAsItWas)
{
    const QString made = backupThroughTheDialog();
    ASSERT_FALSE(made.isEmpty()) << errorText();
    const QString outside = folder.filePath(QStringLiteral("anderswo.txt"));
    ASSERT_TRUE(write(outside, "gehört nicht zum Verein"));
    ASSERT_TRUE(QFile::setPermissions(outside, QFile::ReadOwner | QFile::WriteOwner));
    const QString link = texts + QStringLiteral("/brief.txd");
    ASSERT_TRUE(QFile::remove(link));
    ASSERT_TRUE(QFile::link(outside, link));
    execute(QStringLiteral("UPDATE ADRESSEN SET NAME1 = 'Nachher' WHERE ADR_INR = 1"));
    const QString hash = external::sha256(databasePath);

    EXPECT_FALSE(restoreFrom(made));
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages.front().text.startsWith(QStringLiteral("Der Textordner %1/ des Vereins enthält die "
                                                                "Verknüpfung %2.")
                                                     .arg(texts, link)))
        << messages.front().text.toStdString();
    EXPECT_EQ(read(outside), "gehört nicht zum Verein");
    EXPECT_EQ(QFile::permissions(outside) &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther | QFile::ExeOwner),
              QFile::Permissions());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(external::sha256(databasePath), hash);
    EXPECT_EQ(name1(), QStringLiteral("Nachher"));
    EXPECT_EQ(backups->Restore()->CountAll(), 0);
}
