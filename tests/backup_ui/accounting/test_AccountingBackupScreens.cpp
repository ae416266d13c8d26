// The accounting backup program: two fiscal years backed up through its dialog (one of them open meanwhile) are
// restored through the restore dialog over changed data and into an accounting that lost the client; an overwrite
// the user declines and a year another program holds are not recorded as restored; a failed copy leaves neither
// files nor a catalogue row; without the rights nothing is made.

#include "AccountingBackupFixture.h"
#include "RefusedCommands.h"
#include "SchemaChanges.h"

#include "backup/accounting/AccountingBackupSet.h"
#include "backup/accounting/fFIBUDatensicherungRestore.h"
#include "backup/FolderList.h"
#include "ExternalChecks.h"
#include "HostileFiles.h"
#include "platform/clsErrors.h"
#include "platform/MakeFolders.h"
#include "SqliteShell.h"
#include "WriteCheck.h"

#include <QFile>
#include <QListWidget>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStringDecoder>

namespace {

using backupscreens::accounting::fFIBUDatensicherungRestore;

const QString noteText = QStringLiteral("Vor dem Jahresabschluss\nzweite Zeile");
const QString backupTime = QStringLiteral("2026-12-13-10-30");

class AccountingBackup : public AccountingBackupFixture
{
protected:
    void SetUp() override
    {
        AccountingBackupFixture::SetUp();
        client = clientWithYears(3005, {2025, 2026});
        view.setParentObj(club());
    }

    backupscreens::accounting::bapiFIBUDatensicherungGrid &lists() { return *view.Lists(); }

    // A backup of the client's two years through the upper list's button; the files it wrote.
    QStringList backUpBothYears()
    {
        formScript = [](QDialog &dialog) { startBackup(dialog, QStringLiteral("Jahresende"), noteText, 3005); };
        click(lists(), "cmdBackupNEW");
        formScript = nullptr;
        return backupFiles();
    }

    QString timeFolder() const { return QDir(backupFolder).filePath(QStringLiteral("3005/") + backupTime); }

    // The restore dialog on the backup's folder with the given files chosen and "Starten" pressed (twice with a
    // step between when `between` is given); whether it restored.
    bool restore(const QStringList &files, const std::function<void(QDialog &)> &between = nullptr)
    {
        bool restored = false;
        formScript = [&](QDialog &dialog) {
            auto &restoreDialog = static_cast<fFIBUDatensicherungRestore &>(dialog);
            ASSERT_TRUE(restoreDialog.Folders()->setPath(timeFolder()));
            for (int row = 0; row < restoreDialog.Files()->count(); ++row)
                restoreDialog.Files()->item(row)->setSelected(files.contains(restoreDialog.Files()->item(row)->text()));
            click(dialog, "cmdStarten");
            if (between) {
                between(dialog);
                click(dialog, "cmdStarten");
            }
            restored = restoreDialog.Restored();
        };
        click(lists(), "cmdRestoreNEW");
        formScript = nullptr;
        return restored;
    }

    QStringList databaseNames() const
    {
        QStringList names;
        for (const QString &file : QDir(timeFolder()).entryList({QStringLiteral("*.mdb")}, QDir::Files))
            names << file;
        return names;
    }

    // A file holding `content` in the backup's folder, under the name of `backup` (one of databaseNames) with the
    // client and year given, beside a copy of that backup's companion file; its name.
    QString underABackupsName(const QString &backup, qint32 clientNr, qint32 jahr, const QByteArray &content)
    {
        const QString name = QString(backup).replace(QRegularExpression(QStringLiteral("_\\d+_\\d+\\.mdb$")),
                                                     QStringLiteral("_%1_%2.mdb").arg(clientNr).arg(jahr));
        const QDir time(timeFolder());
        const QString companion = time.filePath(backupscreens::accounting::companionOf(name));
        if (name != backup && !QFileInfo::exists(companion))
            EXPECT_TRUE(QFile::copy(time.filePath(backupscreens::accounting::companionOf(backup)), companion));
        QFile out(time.filePath(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        EXPECT_EQ(out.write(content), content.size());
        return name;
    }

    static QByteArray bytesOf(const QString &file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    void changeBothYears()
    {
        for (qint32 jahr : {2025, 2026})
            setAccountName(*yearOf(*client, jahr), QStringLiteral("Nachher"));
    }

    // The year 2025's file as it stands, read by sha256sum and the sqlite3 shell: what a refused restore leaves.
    struct YearFileAsItWas
    {
        QString file;
        QString hash;
        QMap<QString, QString> tables;
    };
    YearFileAsItWas year2025AsItIs() const
    {
        const QString file = client->MANDANT_PFAD() + QStringLiteral("2025.mdb");
        return {.file = file, .hash = external::sha256(file), .tables = external::tables(file)};
    }
    // The year's file byte for byte and table by table as it was, and nothing written beside it.
    void expectUntouched(const YearFileAsItWas &year) const
    {
        EXPECT_EQ(external::sha256(year.file), year.hash);
        EXPECT_EQ(external::differingTables(year.tables, external::tables(year.file)), QStringList());
        EXPECT_EQ(QDir(client->MANDANT_PFAD()).entryList({QStringLiteral("*.neu"), QStringLiteral("*.alt")}),
                  QStringList());
    }

    std::shared_ptr<clsFIBUMANDANTENItem> client;
    backupscreens::accounting::conFIBUDASI view;
};

TEST_F(AccountingBackup, TwoYearsAreBackedUpAsDatabasesWithTheirCompanionFiles)
{
    // The current year stays open in the accounting while it is copied.
    ASSERT_TRUE(accounting->MyBuchungsjahr() && accounting->MyBuchungsjahr()->myDbLayer());
    const QStringList files = backUpBothYears();
    EXPECT_EQ(lastMessage(), QStringLiteral("Daten wurden gesichert.")) << errorText();
    ASSERT_EQ(client->Backup()->CountAll(), 1);
    const auto row = client->Backup()->Item(1);
    EXPECT_EQ(row->Mandant(), QStringLiteral("[ 3005 ] - TuS Beispiel"));
    EXPECT_EQ(row->Buchungsjahr(), QStringLiteral("Alle"));
    EXPECT_EQ(lists().GridBackup()->RowCount(), 1);
    const QString base = QStringLiteral("3005/%1/2026_12_13_10_30_00_%2_3005_").arg(backupTime).arg(row->ID());
    EXPECT_EQ(files, QStringList({base + QStringLiteral("2025.dat"), base + QStringLiteral("2025.mdb"),
                                  base + QStringLiteral("2026.dat"), base + QStringLiteral("2026.mdb")}));

    // Each copy is a sound database with its year's data.
    for (qint32 jahr : {2025, 2026}) {
        clsDbLayer copy;
        copy.setErrors(&errors);
        ASSERT_TRUE(
            copy.OpenIt(QDir(backupFolder).filePath(base + QString::number(jahr) + QStringLiteral(".mdb")), true, true))
            << errorText();
        EXPECT_TRUE(copy.CheckIntegrity(QStringLiteral("Test"), QStringLiteral("copy")));
        const DBRecordsetPtr rows = copy.OpenRecordset(QStringLiteral("SELECT NAME FROM KONTEN WHERE NR = 4711"), {},
                                                       QStringLiteral("Test"), QStringLiteral("copy"));
        ASSERT_TRUE(rows && rows->RecordCount() == 1);
        EXPECT_EQ(rows->Value(0).toString(), QStringLiteral("Vorher %1").arg(jahr));
        copy.CloseIt();
    }

    // The companion file: 26 lines in the Windows code page, each ending in CR LF, numbers between blanks and the
    // note on one line.
    QFile companion(QDir(backupFolder).filePath(base + QStringLiteral("2025.dat")));
    ASSERT_TRUE(companion.open(QIODevice::ReadOnly));
    const QByteArray bytes = companion.readAll();
    EXPECT_TRUE(bytes.contains("M\xfcnster")) << "Windows-1252";
    EXPECT_EQ(bytes.count("\r\n"), 26);
    EXPECT_EQ(bytes.count('\n'), 26);
    const QStringList lines = QString(QStringDecoder("windows-1252").decode(bytes)).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines[0], QStringLiteral("TuS Beispiel"));
    EXPECT_EQ(lines[1], QStringLiteral("2025"));
    EXPECT_EQ(lines[6], QStringLiteral("01.01.2025"));
    EXPECT_EQ(lines[10], QStringLiteral("-1 "));
    EXPECT_EQ(lines[8], QStringLiteral(" 0 "));
    EXPECT_EQ(lines[12], QStringLiteral(" 3005 "));
    EXPECT_EQ(lines[13], QStringLiteral("Münster"));
    EXPECT_EQ(lines[21], QStringLiteral("Jahresende"));
    EXPECT_EQ(lines[22], QStringLiteral("Vor dem Jahresabschluss zweite Zeile"));
    EXPECT_EQ(lines[23], QStringLiteral("13.12.2026 10:30:00"));
    EXPECT_EQ(lines[24], QStringLiteral(" 0 "));
    EXPECT_EQ(lines[25], QStringLiteral("2025"));
}

// Every client: each gets a folder of its own below the chosen one; an example client is left out.
TEST_F(AccountingBackup, EveryClientButTheExampleClientIsBackedUp)
{
    clientWithYears(3006, {2026});
    const auto example = clientWithYears(3008, {2026});
    example->setKZREADONLY(true);
    example->Apply();
    formScript = [](QDialog &dialog) { startBackup(dialog, QStringLiteral("Alle Mandanten"), QString()); };
    click(lists(), "cmdBackupNEW");
    formScript = nullptr;
    EXPECT_EQ(lastMessage(), QStringLiteral("Daten wurden gesichert."));
    QStringList folders;
    for (const QString &file : backupFiles())
        if (file.endsWith(QLatin1String(".mdb")))
            folders << file.section(QLatin1Char('/'), 0, 1) + QLatin1Char('|') + file.section(QLatin1Char('_'), -1);
    EXPECT_EQ(folders, QStringList({QStringLiteral("3005/%1|2025.mdb").arg(backupTime),
                                    QStringLiteral("3005/%1|2026.mdb").arg(backupTime),
                                    QStringLiteral("3006/%1|2026.mdb").arg(backupTime)}));
    // The row belongs to the client current at the time, and covers all.
    const auto current = accounting->MyMandant();
    ASSERT_TRUE(current);
    current->TerminateDASI();
    ASSERT_EQ(current->Backup()->CountAll(), 1);
    EXPECT_EQ(current->Backup()->Item(1)->Mandant(), QStringLiteral("Alle"));
    EXPECT_EQ(current->Backup()->Item(1)->Buchungsjahr(), QStringLiteral("Alle"));
}

TEST_F(AccountingBackup, BothYearsComeBackOverChangedData)
{
    backUpBothYears();
    changeBothYears();
    answers = {platform::vbYes, platform::vbYes};
    EXPECT_TRUE(restore(databaseNames()));
    QApplication::processEvents();
    EXPECT_EQ(accountName(*client, 2025), QStringLiteral("Vorher 2025"));
    EXPECT_EQ(accountName(*client, 2026), QStringLiteral("Vorher 2026"));
    EXPECT_EQ(restarts, 1);
    const auto rows = client->Restore();
    ASSERT_EQ(rows->CountAll(), 2);
    for (qint32 i = 1; i <= 2; ++i) {
        EXPECT_EQ(rows->Item(i)->NAME(), QStringLiteral("Rücksicherung von: TuS Beispiel"));
        EXPECT_EQ(rows->Item(i)->NOTIZ(), QStringLiteral("Vorhandener Mandant überschrieben"));
        EXPECT_TRUE(databaseNames().contains(rows->Item(i)->Speicherort()));
    }
    EXPECT_EQ(yearOf(*client, 2025)->NAME(), QStringLiteral("2025"));
}

TEST_F(AccountingBackup, ADeclinedOverwriteIsNotRecordedAsRestored)
{
    backUpBothYears();
    changeBothYears();
    answers = {platform::vbNo};
    EXPECT_FALSE(restore({databaseNames().first()}));
    EXPECT_EQ(accountName(*client, 2025), QStringLiteral("Nachher"));
    EXPECT_EQ(catalogueRows(2), 0);
    EXPECT_EQ(restarts, 0);
}

// Another program has the year open: the restore is refused and ended, nothing recorded; once it has closed the
// year, the same dialog restores it.
TEST_F(AccountingBackup, AYearOpenElsewhereIsReplacedOnlyOnceItIsFree)
{
    backUpBothYears();
    changeBothYears();
    clsDbLayer other;
    other.setErrors(&errors);
    ASSERT_TRUE(other.OpenIt(client->MANDANT_PFAD() + QStringLiteral("2025.mdb"), false, true));
    // Yes to the overwrite, the refusal read, Yes again.
    answers = {platform::vbYes, platform::vbOK, platform::vbYes};
    int refusedRows = -1;
    const bool restored = restore({databaseNames().first()}, [&](QDialog &) {
        EXPECT_TRUE(lastMessage().contains(QStringLiteral("konnte nicht freigegeben werden"))) << lastMessage();
        refusedRows = catalogueRows(2);
        EXPECT_EQ(accountName(*client, 2025), QStringLiteral("Nachher"));
        other.CloseIt();
    });
    EXPECT_EQ(refusedRows, 0);
    EXPECT_TRUE(restored) << lastMessage().toStdString();
    EXPECT_EQ(accountName(*client, 2025), QStringLiteral("Vorher 2025"));
    EXPECT_EQ(catalogueRows(2), 1);
}

// A file under a backup's name that is the club's member database or the accounting's master database takes no
// fiscal year's place, neither over an existing year nor as a year the client lacks: refused, with the year's file
// byte for byte and table by table as it was (read by sha256sum and the sqlite3 shell), no year and no row made.
TEST_F(AccountingBackup, AForeignDatabaseUnderABackupsNameIsRefusedAndTheYearStaysByteForByte)
{
    backUpBothYears();
    const QString backup2025 = databaseNames().first();
    ASSERT_TRUE(backup2025.endsWith(QLatin1String("_2025.mdb")));
    changeBothYears();
    accounting->TerminateBuchungsjahr();
    const YearFileAsItWas before = year2025AsItIs();
    ASSERT_TRUE(before.tables.contains(QStringLiteral("KONTEN")));

    const QString memberTables = QStringLiteral("die Tabellen ABTEILUNGEN, ADRESSEN, ADRESSEN_RECENT und");
    const QString masterTables =
        QStringLiteral("die Tabellen BUCHUNGSJAHR, DATENSICHERUNG, MANDANTEN und STAMMDATEN, die nur die "
                       "Hauptdatenbank der Buchhaltung hat.");
    const struct
    {
        const char *what;
        QString database;
        qint32 year; // 2025 exists, 2027 does not
        QString named;
    } cases[] = {
        {"the member database over an existing year", databasePath, 2025, memberTables},
        {"the master database over an existing year", folder.filePath(QStringLiteral("tavorofibu2005.mdb")), 2025,
         masterTables},
        {"the member database as a year the client lacks", databasePath, 2027, memberTables},
        {"the master database as a year the client lacks", folder.filePath(QStringLiteral("tavorofibu2005.mdb")), 2027,
         masterTables},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = underABackupsName(backup2025, 3005, c.year, bytesOf(c.database));
        const QString file = QDir(timeFolder()).filePath(name);
        messages.clear();
        answers = {platform::vbYes};
        EXPECT_FALSE(restore({name}));
        ASSERT_FALSE(messages.empty());
        EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Die Datei %1 ist keine Datenbank eines Buchungsjahres: "
                                                            "sie enthält ")
                                                 .arg(QDir::toNativeSeparators(file))))
            << lastMessage().toStdString();
        EXPECT_TRUE(lastMessage().contains(c.named)) << lastMessage().toStdString();
        expectUntouched(before);
        EXPECT_FALSE(QFileInfo::exists(client->MANDANT_PFAD() + QStringLiteral("2027.mdb")));
        EXPECT_EQ(yearOf(*client, 2027), nullptr);
        EXPECT_EQ(catalogueRows(2), 0);
        EXPECT_EQ(restarts, 0);
    }
    EXPECT_EQ(accountName(*client, 2025), QStringLiteral("Nachher"));
}

// Every file under a backup's name that is no sound fiscal year's database of this program is refused in German,
// per file, before the user is asked to overwrite the year and before a client the accounting lacks is made for it:
// a text, an empty or a cut-off file, a newer program's year, a year changed with a database tool (a trigger that
// would rename every new account, a view that never ends, a table of its own). The year's file stays byte for byte
// (read by sha256sum and the sqlite3 shell), no client, year or row is made, and nothing is left beside the year.
TEST_F(AccountingBackup, AFileThatIsNoSoundYearIsRefusedInGermanBeforeAnyQuestionOrNewClient)
{
    backUpBothYears();
    const QString backup2025 = databaseNames().first();
    ASSERT_TRUE(backup2025.endsWith(QLatin1String("_3005_2025.mdb")));
    const QByteArray year = bytesOf(QDir(timeFolder()).filePath(backup2025));
    ASSERT_FALSE(year.isEmpty());
    changeBothYears();
    accounting->TerminateBuchungsjahr();
    const QString masterFile = folder.filePath(QStringLiteral("tavorofibu2005.mdb"));
    const YearFileAsItWas before = year2025AsItIs();
    ASSERT_TRUE(before.tables.contains(QStringLiteral("KONTEN")));

    const QString noBackup = QStringLiteral("ist keine Datensicherung eines Vereins oder sie ist beschädigt.");
    const QString changed =
        QStringLiteral("enthält, was das Programm in keiner Datenbank eines Buchungsjahres anlegt: %1. Eine so "
                       "veränderte Datenbank wird nicht übernommen.");
    const QString newerVersion = QStringLiteral("UPDATE PARAMETER SET WERT = '99' WHERE FELD = 'VERSION'");
    const QString trigger = QStringLiteral("CREATE TRIGGER stempel AFTER INSERT ON KONTEN BEGIN UPDATE KONTEN SET NAME "
                                           "= 'TRIGGERED' WHERE ID = NEW.ID; END;");
    const struct
    {
        const char *what;
        qint32 client; // 3005 has the year; 3006 the accounting lacks
        QByteArray content;
        QString change;  // by the sqlite3 shell, or by the program's database layer for the version row, whose index
                         // sorts by the program's own collation
        QString message; // after "Die Datei <file> "
    } cases[] = {
        {"a text", 3005, QByteArray("Kontenplan\r\n4711;Kasse\r\n").repeated(40), QString(), noBackup},
        {"an empty file", 3005, QByteArray(), QString(), noBackup},
        {"a year cut off in the middle", 3005, year.left(year.size() / 2), QString(), noBackup},
        {"a newer program's year", 3005, year, newerVersion,
         QStringLiteral("wurde von einer neueren Programmversion gesichert (Datenbankversion 99, dieses Programm kennt "
                        "die Version %1). Bitte installieren Sie die aktuelle Programmversion.")
             .arg(db().DatabaseVersion())},
        {"a trigger on the accounts", 3005, year, trigger, changed.arg(QStringLiteral("den Trigger stempel"))},
        {"a view that never ends", 3005, year,
         QStringLiteral(
             "CREATE VIEW ENDLOS AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT x "
             "FROM n;"),
         changed.arg(QStringLiteral("die Abfrage ENDLOS"))},
        {"a table of its own", 3005, year,
         QStringLiteral("CREATE TABLE FREMD (DATEN BLOB); INSERT INTO FREMD VALUES (zeroblob(65536));"),
         changed.arg(QStringLiteral("die Tabelle FREMD"))},
        {"a text for a client the accounting lacks", 3006, QByteArray("Kontenplan\r\n").repeated(40), QString(),
         noBackup},
        {"a trigger for a client the accounting lacks", 3006, year, trigger,
         changed.arg(QStringLiteral("den Trigger stempel"))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = underABackupsName(backup2025, c.client, 2025, c.content);
        const QString file = QDir(timeFolder()).filePath(name);
        if (c.change == newerVersion) {
            clsDbLayer newer;
            ASSERT_TRUE(newer.OpenIt(file, false, true));
            {
                const writecheck::TestWrites planted("a backup made to look as a later version left it");
                ASSERT_TRUE(newer.ExecuteSQL(c.change, {}, QString(), QString()));
            }
        } else if (!c.change.isEmpty()) {
            sqliteshell::rows(file, c.change);
        }
        messages.clear();
        answers = {platform::vbYes};

        EXPECT_FALSE(restore({name}));
        ASSERT_EQ(messages.size(), 1u) << lastMessage().toStdString();
        EXPECT_EQ(messages.front().text,
                  QStringLiteral("Die Datei %1 %2").arg(QDir::toNativeSeparators(file), c.message));
        EXPECT_EQ(messages.front().title, QStringLiteral("Hinweis"));
        expectUntouched(before);
        EXPECT_EQ(sqliteshell::value(masterFile, QStringLiteral("SELECT count(*) FROM MANDANTEN WHERE NR = 3006")),
                  QStringLiteral("0"));
        EXPECT_EQ(catalogueRows(2), 0);
        EXPECT_EQ(restarts, 0);
        QFile::remove(file);
    }
    EXPECT_EQ(accountName(*client, 2025), QStringLiteral("Nachher"));
}

// A year's backup whose schema someone changed with a database tool so that it would run on every later booking: each
// of the ways is refused before the user is asked anything, in a year of the program's version and in one of the
// previous version alike, and the year's file stays byte for byte as it was. (An index of the dictionary's name over
// plain columns in an older year is made anew by its upgrade, as for the member restore.)
TEST_F(AccountingBackup, AYearWhoseSchemaWouldRunOnLaterBookingsIsRefusedAndTheYearStaysByteForByte)
{
    backUpBothYears();
    const QString backup2025 = databaseNames().first();
    const QByteArray year = bytesOf(QDir(timeFolder()).filePath(backup2025));
    ASSERT_FALSE(year.isEmpty());
    changeBothYears();
    accounting->TerminateBuchungsjahr();
    const YearFileAsItWas before = year2025AsItIs();
    const QString previous = QString::number(db().DatabaseVersion().toInt() - 1);
    const schemachanges::Table bookings{{QStringLiteral("BUCHUNGEN"), QStringLiteral("KONTEN")},
                                        QStringLiteral("BUCHUNGEN"),
                                        QStringLiteral("KONTO"),
                                        QStringLiteral("\"BUCHTEXT\" TEXT(255) COLLATE JET_DE"),
                                        QStringLiteral("KONTO"),
                                        QStringLiteral("GEGENKONTO")};
    const std::vector<schemachanges::Change> changes = schemachanges::changes(bookings);
    for (const bool older : {false, true}) {
        for (const schemachanges::Change &change : changes) {
            if (older && &change == &changes.back())
                continue;
            SCOPED_TRACE(std::string(change.what) + (older ? ", previous version" : ""));
            const QString name = underABackupsName(backup2025, 3005, 2025, year);
            const QString file = QDir(timeFolder()).filePath(name);
            if (older)
                ASSERT_TRUE(schemachanges::setVersion(file, previous));
            sqliteshell::rows(file, change.statements);
            messages.clear();
            answers = {platform::vbYes};

            EXPECT_FALSE(restore({name}));
            ASSERT_EQ(messages.size(), 1u) << lastMessage().toStdString();
            EXPECT_EQ(messages.front().text,
                      QStringLiteral("Die Datei %1 ist anders aufgebaut, als das Programm eine Datenbank eines "
                                     "Buchungsjahres anlegt (%2). Eine so veränderte Datenbank wird nicht übernommen.")
                          .arg(QDir::toNativeSeparators(file), change.found))
                << messages.front().text.toStdString();
            expectUntouched(before);
            EXPECT_EQ(QDir(client->MANDANT_PFAD()).entryList({QStringLiteral("2025_*.mdb")}), QStringList());
            EXPECT_EQ(catalogueRows(2), 0);
            EXPECT_EQ(restarts, 0);
            QFile::remove(file);
        }
    }
    EXPECT_EQ(accountName(*client, 2025), QStringLiteral("Nachher"));
}

// A backup folder may come from anywhere: a pipe, a link to /dev/zero or a sparse file of 40 GB at a backup's
// companion file held the restore dialog at the pipe, and the others were read until the memory ran out (3 GB in
// 12 s). Now none of them is read: the backup is no valid one, and the year stays as it was.
TEST_F(AccountingBackup, ACompanionFileThatIsNoFileOrLargerThanOneCanBeIsRefusedAtOnce)
{
    backUpBothYears();
    const QString backup2025 = databaseNames().first();
    changeBothYears();
    accounting->TerminateBuchungsjahr();
    const YearFileAsItWas before = year2025AsItIs();
    const QString companion = QDir(timeFolder()).filePath(backupscreens::accounting::companionOf(backup2025));
    for (const testfiles::Hostile hostile : testfiles::hostileFiles) {
        SCOPED_TRACE(testfiles::described(hostile));
        const testfiles::PlantedHostile planted(companion, hostile);
        ASSERT_TRUE(planted.made());
        messages.clear();
        answers = {platform::vbYes};
        bool restored = true;
        const testfiles::RoadRun run =
            testfiles::readOnTheRoad("accounting restore", [&] { restored = restore({backup2025}); });
        EXPECT_FALSE(restored);
        testfiles::expectRefusedAtOnce(planted, run, 2000);
        ASSERT_FALSE(messages.empty());
        EXPECT_TRUE(messages.back().text.contains(QStringLiteral("keine gültige Backupdatei")))
            << messages.back().text.toStdString();
        expectUntouched(before);
        EXPECT_EQ(catalogueRows(2), 0);
    }
    EXPECT_EQ(accountName(*client, 2025), QStringLiteral("Nachher"));
}

// Another user's restore or compaction holds the year (a second layer of the database, as another program would
// hold it) longer than an opening waits for it: the restore says the year is in use and ends, with the year's file
// byte for byte as it was, also when that file does not open, and nothing written beside it. Once the other user
// is done, the same restore puts the backup in place, over a file that does not open as over a sound one.
TEST_F(AccountingBackup, AYearAnotherUserHoldsIsInUseAndStaysByteForByte)
{
    backUpBothYears();
    changeBothYears();
    accounting->TerminateBuchungsjahr();
    const QString yearFile = client->MANDANT_PFAD() + QStringLiteral("2025.mdb");
    const int wait = clsDbLayer::ReplacementWait();
    clsDbLayer::setReplacementWait(300);
    const auto waitAgain = qScopeGuard([wait] { clsDbLayer::setReplacementWait(wait); });
    const struct
    {
        const char *what;
        QByteArray damage; // written over the year's file first, when given
    } cases[] = {
        {"a sound year", QByteArray()},
        {"a year whose file does not open", QByteArray(4096, 'x')},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.damage.isEmpty()) {
            QFile out(yearFile);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(out.write(c.damage), c.damage.size());
        }
        const QString hash = external::sha256(yearFile);
        clsErrors othersErrors;
        clsDbLayer other;
        other.setErrors(&othersErrors);
        QString reason;
        ASSERT_TRUE(other.HoldFileExclusively(yearFile, QStringLiteral("Die Komprimierung"), &reason)) << reason;
        const qint32 rowsBefore = catalogueRows(2);
        messages.clear();
        // Yes to the overwrite, the refusal read, Yes again once the other user is done.
        answers = {platform::vbYes, platform::vbOK, platform::vbYes};
        int refusedRows = -1;
        QString refusedHash;
        QStringList besideTheYear;
        const bool restored = restore({databaseNames().first()}, [&](QDialog &) {
            EXPECT_TRUE(lastMessage().contains(QStringLiteral("Die aktuelle Datei konnte nicht freigegeben werden")))
                << lastMessage().toStdString();
            EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Die Datenrücksicherung ist nicht möglich, solange "
                                                                "andere Benutzer mit dem Verein arbeiten.")))
                << lastMessage().toStdString();
            refusedRows = catalogueRows(2);
            refusedHash = external::sha256(yearFile);
            besideTheYear = QDir(client->MANDANT_PFAD()).entryList({QStringLiteral("*.neu"), QStringLiteral("*.alt")});
            other.ReleaseExclusively();
        });
        EXPECT_EQ(refusedHash, hash);
        EXPECT_EQ(besideTheYear, QStringList());
        EXPECT_EQ(refusedRows, rowsBefore);
        EXPECT_TRUE(restored) << lastMessage().toStdString();
        EXPECT_EQ(accountName(*client, 2025), QStringLiteral("Vorher 2025"));
        EXPECT_EQ(catalogueRows(2), rowsBefore + 1);
        accounting->TerminateBuchungsjahr();
    }
}

// A year backed up by the program's previous version is put back over the year as it stands now, brought up to
// date under the restore's own hold, after the upgrade's safety copy of it.
TEST_F(AccountingBackup, AYearOfThePreviousVersionIsRestoredOverTheExistingYearAndBroughtUpToDate)
{
    backUpBothYears();
    const QString name = databaseNames().first();
    const QString current = db().DatabaseVersion();
    const QString previous = QString::number(current.toInt() - 1);
    {
        clsDbLayer older;
        ASSERT_TRUE(older.OpenIt(QDir(timeFolder()).filePath(name), false, true));
        {
            const writecheck::TestWrites planted("a backup made to look as an earlier version left it");
            ASSERT_TRUE(older.ExecuteSQL(QStringLiteral("UPDATE PARAMETER SET WERT = ? WHERE FELD = 'VERSION'"),
                                         {previous}, QString(), QString()));
        }
    }
    changeBothYears();
    answers = {platform::vbYes};
    EXPECT_TRUE(restore({name})) << lastMessage().toStdString() << errorText();
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(accountName(*client, 2025), QStringLiteral("Vorher 2025"));
    EXPECT_EQ(catalogueRows(2), 1);
    const auto version = [](const QString &file) {
        return external::run(QStringLiteral("sqlite3"),
                             {QStringLiteral("-readonly"), file,
                              QStringLiteral("SELECT WERT FROM PARAMETER WHERE FELD COLLATE BINARY = 'VERSION'")})
            .trimmed();
    };
    EXPECT_EQ(version(client->MANDANT_PFAD() + QStringLiteral("2025.mdb")), current);
    EXPECT_EQ(version(client->MANDANT_PFAD() + QStringLiteral("2025_20261213.mdb")), previous);
}

// The accounting lost the client: the restore makes it anew from the companion file, with its number and the
// years of the backup.
TEST_F(AccountingBackup, AClientTheAccountingLacksIsMadeFromTheCompanionFile)
{
    backUpBothYears();
    const QStringList names = databaseNames();
    client->setStatus(pattern::StatusDeleted);
    client->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    ASSERT_FALSE(QFileInfo::exists(client->MANDANT_PFAD() + QStringLiteral("2025.mdb")));
    accounting->TerminateBuchungsjahr();

    EXPECT_TRUE(restore(names)) << errorText();
    const auto clients = accounting->MANDANTEN();
    const qint32 position = clients->GetPosByValue(QStringLiteral("3005"), clsFIBUMANDANTENItem::Prop::NR);
    ASSERT_GT(position, 0);
    const auto made = clients->Item(position);
    EXPECT_EQ(made->KURZNAME(), QStringLiteral("TuS Beispiel"));
    EXPECT_EQ(made->FA(), QStringLiteral("Finanzamt Münster-Außenstadt"));
    EXPECT_TRUE(made->KZBU_UST());
    EXPECT_EQ(made->ERSTES_BJ().date(), QDate(2025, 1, 1));
    EXPECT_EQ(accountName(*made, 2025), QStringLiteral("Vorher 2025"));
    EXPECT_EQ(accountName(*made, 2026), QStringLiteral("Vorher 2026"));
    const auto year = yearOf(*made, 2026);
    ASSERT_TRUE(year);
    EXPECT_EQ(year->VON().date(), QDate(2026, 1, 1));
    EXPECT_EQ(year->BIS().date(), QDate(2026, 12, 31));
    EXPECT_EQ(catalogueRows(2), 2);
}

// A client whose business year runs from July to June: its year comes back with its bounds and name, from the
// companion file of 26 lines, and with calendar bounds and the file name's year from one of the earlier 24 lines.
TEST_F(AccountingBackup, ADeviatingYearComesBackWithTheBoundsItsCompanionFileGives)
{
    const auto sailing = clientWithYears(3007, {2025}, QStringLiteral("01.07"), QStringLiteral("30.06"));
    const QString yearName = yearOf(*sailing, 2025)->NAME();
    ASSERT_EQ(yearName, QStringLiteral("2025/2026"));
    formScript = [](QDialog &dialog) { startBackup(dialog, QStringLiteral("Segler"), QString(), 3007); };
    click(lists(), "cmdBackupNEW");
    formScript = nullptr;
    const QString folder = QDir(backupFolder).filePath(QStringLiteral("3007/") + backupTime);
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.mdb")}, QDir::Files);
    ASSERT_EQ(names.size(), 1) << lastMessage();
    const QString companion = backupscreens::accounting::companionOf(names.first());
    platform::HeldFolder backup;
    ASSERT_TRUE(platform::holdFolder(folder, folder, nullptr, &backup));
    const QStringList lines = backupscreens::accounting::readCompanion(backup, companion);
    ASSERT_EQ(lines.size(), 26);
    EXPECT_EQ(lines[24], QStringLiteral("-1 "));

    struct Case
    {
        int lineCount;
        QDate von, bis;
        QString name;
    };
    for (const Case &c : {Case{26, QDate(2025, 7, 1), QDate(2026, 6, 30), yearName},
                          Case{24, QDate(2025, 1, 1), QDate(2025, 12, 31), QStringLiteral("2025")}}) {
        SCOPED_TRACE(c.lineCount);
        platform::HeldFolder held;
        ASSERT_TRUE(platform::makeFolders(folder, folder, nullptr, &held));
        ASSERT_TRUE(backupscreens::accounting::writeCompanion(held, companion, lines.mid(0, c.lineCount), nullptr));
        auto gone = accounting->MANDANTEN()->Item(
            accounting->MANDANTEN()->GetPosByValue(QStringLiteral("3007"), clsFIBUMANDANTENItem::Prop::NR));
        ASSERT_TRUE(gone);
        gone->setStatus(pattern::StatusDeleted);
        gone->Apply();
        ASSERT_EQ(errors.Count(), 0) << errorText();
        accounting->TerminateBuchungsjahr();
        accounting->MANDANTEN()->Refresh(QString());

        bool restored = false;
        formScript = [&](QDialog &dialog) {
            auto &restoreDialog = static_cast<fFIBUDatensicherungRestore &>(dialog);
            ASSERT_TRUE(restoreDialog.Folders()->setPath(folder));
            restoreDialog.Files()->item(0)->setSelected(true);
            click(dialog, "cmdStarten");
            restored = restoreDialog.Restored();
        };
        click(lists(), "cmdRestoreNEW");
        formScript = nullptr;
        EXPECT_TRUE(restored) << lastMessage();
        const auto made = accounting->MANDANTEN()->Item(
            accounting->MANDANTEN()->GetPosByValue(QStringLiteral("3007"), clsFIBUMANDANTENItem::Prop::NR));
        ASSERT_TRUE(made);
        const auto year = yearOf(*made, 2025);
        ASSERT_TRUE(year);
        EXPECT_EQ(year->VON().date(), c.von);
        EXPECT_EQ(year->BIS().date(), c.bis);
        EXPECT_EQ(year->NAME(), c.name);
        EXPECT_EQ(accountName(*made, 2025), QStringLiteral("Vorher 2025"));
    }
}

TEST_F(AccountingBackup, AFailedCopyLeavesNeitherFilesNorACatalogueRow)
{
    // The second year's database is no database: its copy fails after the first year was copied.
    {
        QFile damaged(client->MANDANT_PFAD() + QStringLiteral("2026.mdb"));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(QByteArray(4096, 'x'));
    }
    backUpBothYears();
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Die Datensicherung ist fehlgeschlagen"))) << lastMessage();
    EXPECT_EQ(catalogueRows(1), 0);
    EXPECT_EQ(lists().GridBackup()->RowCount(), 0);
    EXPECT_EQ(backupFiles(), QStringList());
}

TEST_F(AccountingBackup, AnEmptyNameMakesNothing)
{
    formScript = [](QDialog &dialog) { startBackup(dialog, QString(), noteText, 3005); };
    click(lists(), "cmdBackupNEW");
    EXPECT_EQ(lastMessage(), QStringLiteral("Das Feld NAME ist ein Pflichtfeld, bitte korrigieren Sie Ihre Eingabe."));
    EXPECT_EQ(catalogueRows(1), 0);
    EXPECT_EQ(backupFiles(), QStringList());
}

TEST_F(AccountingBackup, DeletingABackupRowKeepsItsFiles)
{
    const QStringList files = backUpBothYears();
    lists().GridBackup()->setRow(1);
    answers = {platform::vbYes};
    click(lists(), "cmdBackupDEL");
    EXPECT_EQ(catalogueRows(1), 0);
    EXPECT_EQ(lists().GridBackup()->RowCount(), 0);
    EXPECT_EQ(backupFiles(), files);
}

TEST(AccountingBackupFileName, OnlyNineWholeNumbersInRangeNameABackup)
{
    using backupscreens::accounting::parseBackupFileName;
    struct Case
    {
        const char *name;
        qint32 client;
        qint32 year;
    };
    const Case cases[] = {
        {"2026_12_13_10_30_00_17_3005_2025.mdb", 3005, 2025},
        {"2006_12_31_14_25_09_17_3_2006", 3, 2006},
        {"2006_12_31_14_25_09_17_3_2006.MDB", 3, 2006},
        {"2006_12_31_14_25_09_17_2006.mdb", 0, 0},     // eight parts
        {"2006_12_31_14_25_09_17_3_2006_1.mdb", 0, 0}, // ten parts
        {"2006_12_31_14_25_09_17_x3_2006.mdb", 0, 0},  // a client that is no number
        {"2006_12_31_14_25_09_17_-3_2006.mdb", 0, 0},  // a sign
        {"2006_12_31_14_25_09_17_0_2006.mdb", 0, 0},   // no client
        {"2006_12_31_14_25_09_17_3_1899.mdb", 0, 0},   // a year out of range
        {"2006_12_31_14_25_09_17_3_20061.mdb", 0, 0},  // a year out of range
        {"2006_13_31_14_25_09_17_3_2006.mdb", 0, 0},   // no such month
        {"2006_12_31_24_25_09_17_3_2006.mdb", 0, 0},   // no such hour
        {"2006_12_31_14_25_09_17_3_..mdb", 0, 0},      // no year
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = parseBackupFileName(QString::fromLatin1(c.name));
        ASSERT_EQ(parsed.has_value(), c.client > 0);
        if (parsed) {
            EXPECT_EQ(parsed->client, c.client);
            EXPECT_EQ(parsed->year, c.year);
        }
    }
}

class AccountingBackupRights : public AccountingBackupFixture
{
protected:
    std::initializer_list<qint32> rights() const override { return {}; }
};

// Without the rights the buttons open nothing; a right withdrawn while the dialog is open stops its "Starten".
TEST_F(AccountingBackupRights, WithoutTheRightsNothingIsMadeOrRestored)
{
    clientWithYears(3005, {2025});
    backupscreens::accounting::conFIBUDASI view;
    view.setParentObj(club());
    expectRefused(*view.Lists(), {"cmdBackupNEW", "cmdRestoreNEW"}, messages, formsShown);

    grant(*admin, backupscreens::accounting::RechtFibuDatensicherung);
    formScript = [&](QDialog &dialog) {
        execute(QStringLiteral("DELETE FROM RECHTEZUORDNUNG WHERE ID_USER = ?"), {admin->ID()});
        startBackup(dialog, QStringLiteral("Ohne Recht"), QString(), 3005);
    };
    messages.clear();
    click(*view.Lists(), "cmdBackupNEW");
    EXPECT_EQ(formsShown.size(), 1);
    EXPECT_EQ(lastMessage(), QStringLiteral("Sie besitzen kein Recht, Daten der Finanzbuchhaltung zu sichern."));
    EXPECT_EQ(catalogueRows(1), 0);
    EXPECT_EQ(backupFiles(), QStringList());
}

} // namespace
