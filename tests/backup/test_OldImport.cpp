// The import of an old club's dBASE files, made by Perl's XBase module: into an emptied club (of whose members
// nothing stays behind) and appended to a club with members, with what it counts, the keys it gives anew and its
// log; a damaged file refuses the import before anything is written; a killed import leaves the club as it was.

#include "BackupFixture.h"
#include "HostileFiles.h"
#include "MemberLetter.h"
#include "OldClub.h"
#include "OtherUser.h"

#include "dasi/clsDASIBACKUP.h"
#include "dasi/clsDASIIMEX.h"
#include "dasi/clsDASIIMEX_DETAILSItem.h"

#include "platform/MessageBoxes.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/texts/clsTXDOKUMENTE.h"
#include "WriteCheck.h"

#include <QFile>
#include <QtEndian>

namespace {

class OldImportFixture : public BackupFixture
{
protected:
    void SetUp() override
    {
        BackupFixture::SetUp();
        SKIP_WITHOUT_PERL_XBASE();
        QString why;
        // A blank in the folder's name: the helpers and the import take any path.
        oldFolder = oldclub::make(folder.filePath(QStringLiteral("Alter Verein")), &why);
        ASSERT_FALSE(oldFolder.isEmpty()) << why.toStdString();
        previous = platform::setMessageBoxHandler([this](const QString &text, int, const QString &) {
            questions << text;
            return answer;
        });
    }
    void TearDown() override
    {
        platform::setMessageBoxHandler(previous);
        BackupFixture::TearDown();
    }

    std::shared_ptr<clsDASIIMEXItem> newRun(int schreibtyp)
    {
        const std::shared_ptr<clsDASIIMEXItem> run = root->DATENIMPORT()->Add(pattern::StatusNew, 0);
        run->setNAME(QStringLiteral("Import vom 13.12.2026"));
        run->setTyp(2);
        run->setBENUTZER(QStringLiteral("admin"));
        run->setDATUM(conv::dateTime(QDate(2026, 12, 13)));
        run->setPfad(QDir::toNativeSeparators(oldFolder) + QLatin1Char('/'));
        run->setSCHREIBTYP(schreibtyp);
        run->setKZADRESSDATEN(true);
        run->setKZSTAMMDATEN(true);
        return run;
    }

    // The log of a run as it was saved: "TYP|INHALT" per row.
    QStringList savedLog(qint32 run)
    {
        QStringList rows;
        for (const DBRecordsetPtr log =
                 db().OpenRecordset(QStringLiteral("SELECT TYP, INHALT FROM IMEX_DETAILS WHERE ID_IMEX=? ORDER BY ID"),
                                    {run}, QStringLiteral("Test"), QStringLiteral("log"));
             log && !log->Eof(); log->MoveNext())
            rows << log->Value(0).toString() + QLatin1Char('|') + log->Value(1).toString();
        return rows;
    }

    QVariant address(const QString &column, qint32 adrInr)
    {
        return scalar(QStringLiteral("SELECT %1 FROM ADRESSEN WHERE ADR_INR=?").arg(column), {adrInr});
    }

    QString oldFolder;
    QStringList questions;
    int answer = platform::vbYes;
    platform::MessageBoxHandler previous;
};

bool anyContains(const QStringList &lines, const QString &text)
{
    for (const QString &line : lines)
        if (line.contains(text))
            return true;
    return false;
}

} // namespace

using OldImport = OldImportFixture;

TEST_F(OldImport, AnOldClubReplacesTheMemberDataAfterAQuestionAndABackup)
{
    execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, NAME1, MITGL_NR) VALUES (900, 900, 'Vorher', 1)"));
    const std::shared_ptr<clsDASIIMEXItem> run = newRun(1);
    ASSERT_TRUE(run->Importieren()) << errorLines(errors).toStdString();
    ASSERT_EQ(errors.Count(), 0) << errorLines(errors).toStdString();

    // Asked first, naming what goes; a backup of the club before, in the catalogue.
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].contains(QLatin1String("Beitragsjournal")));
    const std::shared_ptr<clsDASIBACKUP> backups = newRoot()->Backup();
    ASSERT_EQ(backups->CountAll(), 1);
    const QString backupFolder = platform::findPath(backups->Item(1)->SPEICHERORT());
    EXPECT_TRUE(QFile::exists(QDir(backupFolder).filePath(QStringLiteral("TAVORO2005.mdb"))));
    EXPECT_TRUE(QFile::exists(QDir(backupFolder).filePath(QStringLiteral("DASI.DAT"))));

    // What is there now: the old club alone, with its old address keys.
    EXPECT_EQ(count(QStringLiteral("ADRESSEN")), 4);
    EXPECT_EQ(count(QStringLiteral("ADRESSEN"), QStringLiteral("ADR_INR=900")), 0);
    EXPECT_EQ(count(QStringLiteral("KOMMUNIKATION")), 4);
    EXPECT_EQ(count(QStringLiteral("ABTEILUNGEN")), 2);
    EXPECT_EQ(count(QStringLiteral("BEITRAGSSCHLUESSEL")), 2);
    EXPECT_EQ(count(QStringLiteral("EHRUNGEN")), 1);
    EXPECT_EQ(count(QStringLiteral("FUNKTIONEN")), 1);
    EXPECT_EQ(count(QStringLiteral("STAMM1")), 5); // four and the copy of a key used twice

    // One member field by field, umlauts and memo from the DOS code page.
    struct Expected
    {
        const char *column;
        QVariant value;
    };
    const Expected mueller[] = {
        {"ANREDE", QStringLiteral("Herr")},
        {"VORNAME", QStringLiteral("Jürgen")},
        {"NAME1", QStringLiteral("Müller")},
        {"STRASSE", QStringLiteral("Hauptstraße 1")},
        {"LAND", QStringLiteral("Deutschland")},
        {"ORT", QStringLiteral("Köln")},
        {"BEMERKUNG", QStringLiteral("Spielt Skat und Schach, trinkt Kölsch")},
        {"MITGL_NR", 5.0},
        {"MITGL_INR", 1.0},
        {"FAM_NR", 1.0},
        {"ZAHL_ADINR", 101.0},
        {"ZAHLART", QStringLiteral("LS")},
        {"MAHNSTUFE", 2},
        {"ARBD_SOLL", 12.5},
        {"TEXTFELD1", QStringLiteral("Schuhgröße 44")},
        {"EMAIL", QStringLiteral("juergen@example.de")},
        {"INTERNET", QStringLiteral("www.mueller.de")},
        {"TELEFON_PRIVAT", QStringLiteral("0221 123")},
        {"WKZ", 1},
    };
    for (const Expected &field : mueller)
        EXPECT_EQ(address(QString::fromLatin1(field.column), 101).toString(), field.value.toString()) << field.column;
    EXPECT_EQ(address(QStringLiteral("GEBTAG"), 101).toDateTime().date(), QDate(1970, 5, 20));
    EXPECT_TRUE(address(QStringLiteral("WOHNGEBIET"), 101).isNull());
    EXPECT_TRUE(address(QStringLiteral("LZT_ZAHL"), 101).isNull());
    EXPECT_EQ(address(QStringLiteral("NAME1"), 102).toString(), QStringLiteral("Weiß"));
    EXPECT_EQ(address(QStringLiteral("LAND"), 102).toString(), QStringLiteral("Österreich"));
    EXPECT_EQ(address(QStringLiteral("NAME1"), 103).toString(), QStringLiteral("O'Neil"));
    EXPECT_EQ(address(QStringLiteral("BEMERKUNG"), 201).toString(), QStringLiteral("ausgetreten 1999, Grüße"));
    EXPECT_TRUE(address(QStringLiteral("KZEHEMALIG"), 201).toBool());
    EXPECT_EQ(address(QStringLiteral("MITGL_NR"), 201).toDouble(), 5.0); // a former member keeps the number

    // The payer comes after its member in the files and is still found.
    EXPECT_EQ(address(QStringLiteral("ZAHL_ADINR"), 102).toDouble(), 103.0);
    EXPECT_EQ(address(QStringLiteral("NAME_ABW_ZAHLER"), 102).toString(), QStringLiteral("O'Neil,Ole"));
    EXPECT_EQ(address(QStringLiteral("MITGL_NR_ABW_ZAHLER"), 102).toDouble(), 7.0);
    EXPECT_TRUE(address(QStringLiteral("ABW_ZAHLER"), 102).toBool());

    // Memberships follow their members; a key used twice gets its copy with the department.
    EXPECT_EQ(count(QStringLiteral("ABTEILUNGEN"), QStringLiteral("ADR_INR=201 AND NR_ABTEILUNG=1")), 1);
    EXPECT_EQ(count(QStringLiteral("BEITRAGSSCHLUESSEL"), QStringLiteral("ADR_INR=101 AND NR_BS=1 AND NR_ABTEILUNG=1")),
              1);
    const QVariant copy =
        scalar(QStringLiteral("SELECT NR_BS FROM BEITRAGSSCHLUESSEL WHERE ADR_INR=101 AND BSNRALT=1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT NAME FROM STAMM1 WHERE ART='B' AND NR=?"), {copy}).toString(),
              QStringLiteral("Erwachsene 2"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ABTEILUNG_NR FROM STAMM1 WHERE ART='B' AND NR=?"), {copy}).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT S.NAME FROM EHRUNGEN E INNER JOIN STAMM2 S ON S.ART='EH' AND "
                                    "S.NR=E.NR_EH WHERE E.ADR_INR=102"))
                  .toString(),
              QStringLiteral("Goldene Ehrennadel"));
    // Every row the import wrote carries the writer's stamp: the run's user and the time of the import, the copy of
    // a key as well.
    for (const char *rows : {"ADRESSEN", "KOMMUNIKATION", "ABTEILUNGEN", "BEITRAGSSCHLUESSEL", "EHRUNGEN", "FUNKTIONEN",
                             "STAMM1", "STAMM2 WHERE KZSTANDARD = False"}) {
        QStringList stamps;
        for (const DBRecordsetPtr stamp = db().OpenRecordset(
                 QStringLiteral("SELECT DISTINCT LUSER, LAENDERUNG FROM %1").arg(QLatin1String(rows)), {},
                 QStringLiteral("Test"), QStringLiteral("stamps"));
             stamp && !stamp->Eof(); stamp->MoveNext())
            stamps << stamp->Value(0).toString() + QLatin1Char('|') +
                          stamp->Value(1).toDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss"));
        EXPECT_EQ(stamps, QStringList{QStringLiteral("admin|2026-12-13T10:30:00")}) << rows;
    }
    // Master data and settings.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ZW FROM STAMM1 WHERE ART='B' AND NR=2")).toInt(), 6);
    EXPECT_EQ(scalar(QStringLiteral("SELECT BERECH_ART FROM STAMM1 WHERE ART='B' AND NR=1")).toString(),
              QStringLiteral("2"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ZW FROM STAMM1 WHERE ART='A' AND NR=1")).toInt(), 3);
    EXPECT_EQ(count(QStringLiteral("STAMM2"), QStringLiteral("NAME='wird ausgelassen'")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT TEXTFELD1 FROM EINSTELLUNGEN")).toString(), QStringLiteral("Schuhgröße"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT MITGLIEDSCHAFTINJAHREN FROM EINSTELLUNGEN")).toInt(), 25);

    // The run and its log, saved under the run's one key.
    ASSERT_GT(run->ID(), 0);
    EXPECT_EQ(count(QStringLiteral("IMEX")), 1);
    const QStringList log = savedLog(run->ID());
    EXPECT_TRUE(anyContains(log, QStringLiteral("6|Zahlenfeld WOHNGEBIET mit Wert x1 bei Mitglied Müller, Jürgen")))
        << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(anyContains(log, QStringLiteral("6|Datumsfeld LZT_ZAHL mit Wert 31.12.1599")));
    EXPECT_TRUE(anyContains(log, QStringLiteral("Mitglieds 99 wurde nicht übernommen")));
    EXPECT_TRUE(anyContains(log, QStringLiteral("5|Übernommen: ")));
}

// A member of the club with her bank account in a letter's merge rows, a manual debit and an attached file: after
// "vorhandene Daten löschen" no table of the club's file holds her name or account, so that nothing of her is
// shown under the address key the import gives to somebody else.
TEST_F(OldImport, AfterAClearingImportNoTableHoldsADeletedMembersNameOrAccount)
{
    const QString name = QStringLiteral("Zwickelbach");
    const QString account = QStringLiteral("7654321098");
    execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, NAME1, VORNAME, KONTO_NR, BLZ, "
                           "BANKNAME, WKZ) VALUES (900, 101, 101, 1, ?, 'Hannelore', ?, '87050000', 'Sparkasse', 1)"),
            {name, account});
    // The letter to her, saved as the editor saves one, with its merge row.
    const QString texts = folder.filePath(QStringLiteral("TEXTE")) + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(texts));
    application->setPfadTEXTE(texts);
    ASSERT_TRUE(savedLetterTo(*application, 101, "Liebe Frau Zwickelbach")) << errorText().toStdString();
    ASSERT_EQ(count(QStringLiteral("TXDOKUMENTE_DATASOURCE"), QStringLiteral("KONTONR = ?"), {account}), 1);
    execute(QStringLiteral("INSERT INTO MANUELLE_LST (ID, ART, ADR_INR, KONTO_NR, BLZ, BANKNAME, VZ1) VALUES (1, 0, "
                           "101, ?, '87050000', 'Sparkasse', ?)"),
            {account, QString(QStringLiteral("Hallenmiete ") + name)});
    execute(QStringLiteral("INSERT INTO TXOLE (ID, ADR_INR, TITEL, NOTIZ) VALUES (1, 101, 'Aufnahmeantrag', ?)"),
            {QString(QStringLiteral("unterschrieben von ") + name)});
    ASSERT_TRUE(dump().contains(name));

    ASSERT_TRUE(newRun(1)->Importieren()) << errorLines(errors).toStdString();
    const QString club = dump();
    EXPECT_FALSE(club.contains(name, Qt::CaseInsensitive)) << club.toStdString();
    EXPECT_FALSE(club.contains(account)) << club.toStdString();
    // Her address key is an imported member's now.
    EXPECT_EQ(address(QStringLiteral("NAME1"), 101).toString(), QStringLiteral("Müller"));
}

TEST_F(OldImport, DecliningTheQuestionChangesNothing)
{
    answer = platform::vbNo;
    execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, NAME1) VALUES (900, 900, 'Vorher')"));
    EXPECT_FALSE(newRun(1)->Importieren());
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(count(QStringLiteral("ADRESSEN")), 1);
    EXPECT_EQ(root->Backup()->CountAll(), 0);
}

TEST_F(OldImport, AppendingKeepsTheClubAndGivesCollidingKeysNewOnes)
{
    // The club has a member with the address key and member number of an old one, a department of another name
    // under the old department's number, and journal rows.
    execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, NAME1, VORNAME, MITGL_NR, KZEHEMALIG) VALUES (900, 101, "
                           "'Bleibt', 'Bernd', 5, 0)"));
    execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME) VALUES (900, 'A', 1, 'Handball')"));
    for (int i = 1; i <= 3; ++i)
        execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR) VALUES (?, 101)"), {900 + i});
    const qint64 history = count(QStringLiteral("HISTORY"));

    const std::shared_ptr<clsDASIIMEXItem> run = newRun(2);
    ASSERT_TRUE(run->Importieren()) << errorLines(errors).toStdString();
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(root->Backup()->CountAll(), 0);

    // Nothing of the club went.
    EXPECT_EQ(count(QStringLiteral("ADRESSEN")), 5);
    EXPECT_EQ(address(QStringLiteral("NAME1"), 101).toString(), QStringLiteral("Bleibt"));
    EXPECT_EQ(count(QStringLiteral("BJOURNAL")), 3);
    EXPECT_EQ(count(QStringLiteral("HISTORY")), history);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NAME FROM STAMM1 WHERE ART='A' AND NR=1")).toString(),
              QStringLiteral("Handball"));

    // The old Müller got a new address key and member number; his memberships and payer follow.
    const qint32 mueller = scalar(QStringLiteral("SELECT ADR_INR FROM ADRESSEN WHERE NAME1='Müller'")).toInt();
    EXPECT_NE(mueller, 101);
    EXPECT_EQ(count(QStringLiteral("ADRESSEN"), QStringLiteral("ADR_INR=?"), {mueller}), 1);
    EXPECT_EQ(address(QStringLiteral("MITGL_NR"), mueller).toDouble(), 8.0);
    EXPECT_EQ(address(QStringLiteral("ZAHL_ADINR"), mueller).toInt(), mueller);
    const qint32 weiss = scalar(QStringLiteral("SELECT ADR_INR FROM ADRESSEN WHERE NAME1='Weiß'")).toInt();
    const qint32 oneil = scalar(QStringLiteral("SELECT ADR_INR FROM ADRESSEN WHERE NAME1='O''Neil'")).toInt();
    EXPECT_EQ(address(QStringLiteral("ZAHL_ADINR"), weiss).toInt(), oneil);
    const QVariant football = scalar(QStringLiteral("SELECT NR FROM STAMM1 WHERE ART='A' AND NAME='Fußball'"));
    EXPECT_NE(football.toInt(), 1);
    EXPECT_EQ(count(QStringLiteral("ABTEILUNGEN"), QStringLiteral("ADR_INR=? AND NR_ABTEILUNG=?"), {mueller, football}),
              1);
    EXPECT_EQ(count(QStringLiteral("ABTEILUNGEN"), QStringLiteral("ADR_INR=101")), 0);
    EXPECT_EQ(count(QStringLiteral("KOMMUNIKATION"), QStringLiteral("ADR_INR=101")), 0);

    const QStringList log = savedLog(run->ID());
    EXPECT_TRUE(anyContains(log, QStringLiteral("Mitgliedsnummer 5 von Mitglied Müller, Jürgen ist schon vergeben")))
        << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(anyContains(log, QStringLiteral("Fußball: die Nummer 1 ist im Verein schon vergeben")));
}

TEST_F(OldImport, WithoutASettingsRowTheClubKeepsItsSettings)
{
    const QString setup = QDir(oldFolder).filePath(QStringLiteral("../ZENTRAL/SETUP.DBF"));
    // No settings table at all, and one without rows.
    for (const bool withTable : {false, true}) {
        QFile::remove(setup);
        if (withTable) {
            ASSERT_EQ(perldbf::make(
                          QStringLiteral("TABLE %1 3 1\nFIELD TEXTFELD1 C 30 0\nFIELD MITGLJJ_AB N 4 0\n").arg(setup)),
                      QString());
        }
        execute(QStringLiteral("UPDATE EINSTELLUNGEN SET TEXTFELD1='Eigenes', MITGLIEDSCHAFTINJAHREN=40"));
        ASSERT_TRUE(newRun(2)->Importieren(true)) << errorText().toStdString();
        ASSERT_TRUE(newRun(2)->Importieren()) << errorText().toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT TEXTFELD1 FROM EINSTELLUNGEN")).toString(), QStringLiteral("Eigenes"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT MITGLIEDSCHAFTINJAHREN FROM EINSTELLUNGEN")).toInt(), 40);
    }
}

TEST_F(OldImport, TheClubIsCompactedAfterTheCommitWhenNobodyElseHasItOpen)
{
    // Free pages left by deleted rows; the member library's root lets the file go.
    execute(QStringLiteral("CREATE TABLE ballast (text)"));
    {
        const writecheck::TestWrites planted("free pages to compact, planted");
        ASSERT_TRUE(
            db().ExecuteNative(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                              "WHERE i < 200) INSERT INTO ballast SELECT zeroblob(2000) FROM n"),
                               {}, QStringLiteral("Test"), QStringLiteral("ballast")));
    }
    execute(QStringLiteral("DROP TABLE ballast"));
    application.reset();
    clsDbLayer &layer = *root->DASI_DBLayer();
    const auto freePages = [&layer] {
        const DBRecordsetPtr pages = layer.OpenNative(QStringLiteral("PRAGMA freelist_count"), {},
                                                      QStringLiteral("Test"), QStringLiteral("free"));
        return pages && pages->RecordCount() > 0 ? pages->Value(0).toInt() : -1;
    };
    ASSERT_GT(freePages(), 0);
    ASSERT_TRUE(newRun(2)->Importieren()) << errorText().toStdString();
    EXPECT_EQ(freePages(), 0);
}

// A test run writes nothing, not even itself: its log, with what a real run would meet, stays in memory.
TEST_F(OldImport, ATestRunWritesNothingAndKeepsItsLogInMemory)
{
    const qint64 before = count(QStringLiteral("ADRESSEN"));
    const std::shared_ptr<clsDASIIMEXItem> run = newRun(1);
    ASSERT_TRUE(run->Importieren(true)) << errorLines(errors).toStdString();
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(count(QStringLiteral("ADRESSEN")), before);
    EXPECT_EQ(count(QStringLiteral("STAMM1"), QStringLiteral("NAME='Fußball'")), 0);
    EXPECT_EQ(count(QStringLiteral("IMEX")), 0);
    EXPECT_EQ(count(QStringLiteral("IMEX_DETAILS")), 0);
    EXPECT_EQ(run->Status(), pattern::StatusNew);
    QStringList log;
    for (qint32 row = 1; row <= run->Details()->CountAll(); ++row)
        log << run->Details()->Item(row)->INHALT();
    EXPECT_TRUE(anyContains(log, QStringLiteral("Zahlenfeld WOHNGEBIET"))) << log.join(QLatin1Char('\n')).toStdString();
}

TEST_F(OldImport, ADamagedFileIsRefusedWithItsReasonAndNothingIsWritten)
{
    const QString path = QDir(oldFolder).filePath(QStringLiteral("MITGL2.DBF"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.resize(file.size() - 20);
    file.close();
    execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, NAME1) VALUES (900, 900, 'Vorher')"));

    const std::shared_ptr<clsDASIIMEXItem> run = newRun(1);
    EXPECT_FALSE(run->Importieren());
    ASSERT_GE(errors.Count(), 1);
    EXPECT_TRUE(errors.Item(1)->DescriptionOriginal.contains(QLatin1String("abgeschnitten")))
        << errorLines(errors).toStdString();
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(count(QStringLiteral("ADRESSEN")), 1);
    EXPECT_EQ(count(QStringLiteral("STAMM1"), QStringLiteral("NAME='Fußball'")), 0);
    // The run and the reason stay in its log.
    EXPECT_TRUE(anyContains(savedLog(run->ID()), QStringLiteral("5|Die Datei")));
}

// The old club's folder may come from anywhere: a pipe at a table's name held the import, a link to /dev/zero or a
// sparse file of 40 GB was read until the memory ran out. Each is refused at once with its reason, before the
// question and before anything is written.
TEST_F(OldImport, ATableThatIsNoFileOrLargerThanATableCanBeIsRefusedAtOnce)
{
    const QString path = QDir(oldFolder).filePath(QStringLiteral("MITGL2.DBF"));
    ASSERT_TRUE(QFileInfo::exists(path));
    execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, NAME1) VALUES (900, 900, 'Vorher')"));
    for (const testfiles::Hostile hostile : testfiles::hostileFiles) {
        SCOPED_TRACE(testfiles::described(hostile));
        const testfiles::PlantedHostile planted(path, hostile);
        ASSERT_TRUE(planted.made());
        errors.Clear();
        const std::shared_ptr<clsDASIIMEXItem> run = newRun(1);
        bool imported = true;
        const testfiles::RoadRun road = testfiles::readOnTheRoad("old import", [&] { imported = run->Importieren(); });
        EXPECT_FALSE(imported);
        testfiles::expectRefusedAtOnce(planted, road);
        // The old club lies in the club's folder here: a link there is refused as every link in it.
        EXPECT_TRUE(
            errorLines(errors).contains(testfiles::refusalInClubOf(hostile, path, "eine dBASE-Tabelle", "256 MB")))
            << errorLines(errors).toStdString();
        EXPECT_TRUE(questions.isEmpty());
        EXPECT_EQ(count(QStringLiteral("ADRESSEN")), 1);
        EXPECT_EQ(count(QStringLiteral("STAMM1"), QStringLiteral("NAME='Fußball'")), 0);
    }
}

// A memo reference that overflowed the reader's bounds check once crashed the import or copied another member's
// remark: the import is refused with the file and the record, before the question and before anything is written.
TEST_F(OldImport, AMemoOutsideTheMemoFileRefusesTheImport)
{
    for (const char *crash : {"memo-block-overflow.bin", "memo-block-wraps-into-other-memo.bin"}) {
        // The fuzz target's file holds the table's length, the table and its memo file.
        QFile input(QStringLiteral(KALVERA_SOURCE_DIR "/tests/fuzz/dbf/crashes/") + QLatin1String(crash));
        ASSERT_TRUE(input.open(QIODevice::ReadOnly));
        const QByteArray bytes = input.readAll();
        const qsizetype tableSize = qFromLittleEndian<quint32>(bytes.constData());
        for (const auto &[name, content] : {std::pair{"ADRESSEN.DBF", bytes.mid(4, tableSize)},
                                            std::pair{"ADRESSEN.DBT", bytes.mid(4 + tableSize)}}) {
            QFile file(QDir(oldFolder).filePath(QLatin1String(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(content);
        }
        execute(QStringLiteral("DELETE FROM ADRESSEN"));
        execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, NAME1) VALUES (900, 900, 'Vorher')"));
        errors.Clear();

        const std::shared_ptr<clsDASIIMEXItem> run = newRun(1);
        EXPECT_FALSE(run->Importieren()) << crash;
        ASSERT_GE(errors.Count(), 1) << crash;
        const QString reason = errors.Item(1)->DescriptionOriginal;
        EXPECT_TRUE(reason.contains(QLatin1String("ADRESSEN.DBF")) &&
                    reason.contains(QStringLiteral("Datensatz 1 verweist auf ein Memo außerhalb der Memodatei")))
            << reason.toStdString();
        EXPECT_TRUE(questions.isEmpty());
        EXPECT_EQ(count(QStringLiteral("ADRESSEN")), 1);
        EXPECT_EQ(count(QStringLiteral("ADRESSEN"), QStringLiteral("BEMERKUNG LIKE '%Fremde%'")), 0);
    }
}

// Keys and member numbers the club's columns cannot hold once wrapped around: two addresses under one key, or every
// address dropped after the club was emptied while the run reported success. They refuse the import before the
// question, the backup and the clearing, naming the file, the record and the field.
TEST_F(OldImport, AKeyOrNumberTheClubCannotHoldRefusesTheImportBeforeAnythingIsDeleted)
{
    struct Case
    {
        const char *table;  // the file made anew
        const char *fields; // its fields
        const char *rows;
        const char *patch[2]; // bytes replaced in the file afterwards ("" none): what Perl cannot write
        const char *reason;
    };
    const Case cases[] = {
        {"ADRESSEN.DBF",
         "FIELD ADR_INR N 12 0\nFIELD MITGL_INR N 8 0\nFIELD NAME1 C 20 0\n",
         "ROW 1|1|Erste\nROW 4294967296|2|Zweite\n",
         {"", ""},
         "ADRESSEN.DBF enthält im Datensatz 2 im Feld ADR_INR den Wert 4294967296"},
        {"ADRESSEN.DBF",
         "FIELD ADR_INR N 12 0\nFIELD MITGL_INR N 8 0\nFIELD NAME1 C 20 0\n",
         "ROW 5|1|Fünf\nROW 4294967295|2|Groß\nROW 7|3|Sieben\n",
         {"", ""},
         "ADRESSEN.DBF enthält im Datensatz 2 im Feld ADR_INR den Wert 4294967295"},
        {"MITGL1.DBF",
         "FIELD ADR_INR N 8 0\nFIELD MITGL_NR N 20 0\n",
         "ROW 101|12345\n",
         {"               12345", "               1e300"},
         "MITGL1.DBF enthält im Datensatz 1 im Feld MITGL_NR den Wert 1e+300"},
    };
    execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, NAME1) VALUES (900, 900, 'Vorher')"));
    for (const Case &c : cases) {
        const QString path = QDir(oldFolder).filePath(QLatin1String(c.table));
        ASSERT_EQ(perldbf::make(QStringLiteral("TABLE %1 3 1\n").arg(path) + QString::fromUtf8(c.fields) +
                                QString::fromUtf8(c.rows)),
                  QString());
        if (*c.patch[0]) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            QByteArray bytes = file.readAll();
            ASSERT_TRUE(bytes.contains(c.patch[0]));
            file.seek(0);
            file.write(bytes.replace(c.patch[0], c.patch[1]));
        }
        errors.Clear();
        const std::shared_ptr<clsDASIIMEXItem> run = newRun(1);
        EXPECT_FALSE(run->Importieren()) << c.reason;
        ASSERT_GE(errors.Count(), 1) << c.reason;
        EXPECT_TRUE(errors.Item(1)->DescriptionOriginal.contains(QString::fromUtf8(c.reason)))
            << errors.Item(1)->DescriptionOriginal.toStdString();
        EXPECT_TRUE(questions.isEmpty());
        EXPECT_EQ(root->Backup()->CountAll(), 0);
        EXPECT_EQ(count(QStringLiteral("ADRESSEN")), 1);
        // Made right again for the next case.
        QString why;
        ASSERT_FALSE(oldclub::make(folder.filePath(QStringLiteral("Alter Verein")), &why).isEmpty())
            << why.toStdString();
    }
}

TEST_F(OldImport, AFailedImportIsRolledBackAndItsLogStays)
{
    execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, NAME1) VALUES (900, 900, 'Vorher')"));
    // The last table the import writes refuses every row.
    ASSERT_TRUE(db().ExecuteNative(QStringLiteral("CREATE TRIGGER kaputt BEFORE INSERT ON FUNKTIONEN BEGIN "
                                                  "SELECT RAISE(ABORT, 'Funktionen gesperrt'); END"),
                                   {}, QStringLiteral("Test"), QStringLiteral("trigger")));
    const std::shared_ptr<clsDASIIMEXItem> run = newRun(2);
    EXPECT_FALSE(run->Importieren());
    EXPECT_GT(errors.Count(), 0);
    EXPECT_EQ(count(QStringLiteral("ADRESSEN")), 1);
    EXPECT_EQ(count(QStringLiteral("STAMM1"), QStringLiteral("NAME='Fußball'")), 0);
    const QStringList log = savedLog(run->ID());
    EXPECT_TRUE(anyContains(log, QStringLiteral("5|"))) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(anyContains(log, QStringLiteral("6|Zahlenfeld WOHNGEBIET")));
    EXPECT_FALSE(anyContains(log, QStringLiteral("Übernommen")));
}

TEST_F(OldImport, KilledImportLeavesTheClubAsItWas)
{
    execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, NAME1) VALUES (900, 900, 'Vorher')"));
    execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR) VALUES (900, 900)"));
    const auto state = [this]() -> QString {
        QStringList counts;
        for (const char *table : {"ADRESSEN", "BJOURNAL", "STAMM1", "STAMM2", "KOMMUNIKATION", "ABTEILUNGEN"})
            counts << QString::number(count(QString::fromLatin1(table)));
        return counts.join(QLatin1Char(' ')) + QLatin1Char(' ') + address(QStringLiteral("NAME1"), 900).toString();
    };
    const QString before = state();
    root.reset();
    application.reset();

    // Another program imports into the club and is ended in the middle, as a crash or a power cut would end it.
    OtherUser other;
    ASSERT_TRUE(other.start([this, &other](const QString &) -> QString {
        open();
        root = newRoot();
        const std::shared_ptr<clsDASIIMEXItem> run = newRun(1);
        run->setFortschritt([&other](int percent, const QString &) {
            if (percent < 50)
                return;
            other.tell(QStringLiteral("mitten im Import"));
            other.nextLine(); // until the test ends this program
        });
        run->Importieren();
        return QStringLiteral("zu Ende: ") + errorText();
    }));
    ASSERT_EQ(other.ask(QStringLiteral("importieren")), QStringLiteral("mitten im Import"));
    other.kill();

    open();
    root = newRoot();
    ASSERT_EQ(errors.Count(), 0) << errorText().toStdString();
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(db().CheckIntegrity(QStringLiteral("Test"), QStringLiteral("integrity")));
}
