// The accounting backup program: two fiscal years backed up through its dialog (one of them open meanwhile) are
// restored through the restore dialog over changed data and into an accounting that lost the client; an overwrite
// the user declines and a year another program holds are not recorded as restored; a failed copy leaves neither
// files nor a catalogue row; without the rights nothing is made.

#include "../RefusedCommands.h"
#include "AccountingBackupFixture.h"

#include "backup/fibu/AccountingBackupSet.h"
#include "backup/fibu/fFIBUDatensicherungRestore.h"
#include "backup/FolderList.h"
#include "ExternalChecks.h"

#include <QFile>
#include <QListWidget>
#include <QStringDecoder>

namespace {

using backupscreens::fibu::fFIBUDatensicherungRestore;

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

    backupscreens::fibu::bapiFIBUDatensicherungGrid &lists() { return *view.Lists(); }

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

    void changeBothYears()
    {
        for (qint32 jahr : {2025, 2026})
            setAccountName(*yearOf(*client, jahr), QStringLiteral("Nachher"));
    }

    std::shared_ptr<clsFIBUMANDANTENItem> client;
    backupscreens::fibu::conFIBUDASI view;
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
    const QString yearFile = client->MANDANT_PFAD() + QStringLiteral("2025.mdb");
    const QString hash = external::sha256(yearFile);
    const QMap<QString, QString> tables = external::tables(yearFile);
    ASSERT_TRUE(tables.contains(QStringLiteral("KONTEN")));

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
        const QString name =
            QString(backup2025).replace(QStringLiteral("_2025.mdb"), QStringLiteral("_%1.mdb").arg(c.year));
        const QString file = QDir(timeFolder()).filePath(name);
        const QString companion = QDir(timeFolder()).filePath(backupscreens::fibu::companionOf(name));
        if (c.year != 2025)
            ASSERT_TRUE(
                QFile::copy(QDir(timeFolder()).filePath(backupscreens::fibu::companionOf(backup2025)), companion) ||
                QFileInfo::exists(companion));
        QFile::remove(file);
        ASSERT_TRUE(QFile::copy(c.database, file));
        messages.clear();
        answers = {platform::vbYes};
        EXPECT_FALSE(restore({name}));
        ASSERT_FALSE(messages.empty());
        EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Die Datei %1 ist keine Datenbank eines Buchungsjahres: "
                                                            "sie enthält ")
                                                 .arg(QDir::toNativeSeparators(file))))
            << lastMessage().toStdString();
        EXPECT_TRUE(lastMessage().contains(c.named)) << lastMessage().toStdString();
        EXPECT_EQ(external::sha256(yearFile), hash);
        EXPECT_EQ(external::differingTables(tables, external::tables(yearFile)), QStringList());
        EXPECT_FALSE(QFileInfo::exists(client->MANDANT_PFAD() + QStringLiteral("2027.mdb")));
        EXPECT_EQ(QDir(client->MANDANT_PFAD()).entryList({QStringLiteral("*.neu"), QStringLiteral("*.alt")}),
                  QStringList());
        EXPECT_EQ(yearOf(*client, 2027), nullptr);
        EXPECT_EQ(catalogueRows(2), 0);
        EXPECT_EQ(restarts, 0);
    }
    EXPECT_EQ(accountName(*client, 2025), QStringLiteral("Nachher"));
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
        ASSERT_TRUE(older.ExecuteSQL(QStringLiteral("UPDATE PARAMETER SET WERT = ? WHERE FELD = 'VERSION'"), {previous},
                                     QString(), QString()));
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
    const QString companion = QDir(folder).filePath(backupscreens::fibu::companionOf(names.first()));
    const QStringList lines = backupscreens::fibu::readCompanion(companion);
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
        ASSERT_TRUE(backupscreens::fibu::writeCompanion(companion, lines.mid(0, c.lineCount), nullptr));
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
    using backupscreens::fibu::parseBackupFileName;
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
    backupscreens::fibu::conFIBUDASI view;
    view.setParentObj(club());
    expectRefused(*view.Lists(), {"cmdBackupNEW", "cmdRestoreNEW"}, messages, formsShown);

    grant(*admin, backupscreens::fibu::RechtFibuDatensicherung);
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
