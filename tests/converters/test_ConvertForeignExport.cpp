// The other club program's export: catalogues, persons and what the later files hang on them, field by field.

#include "ConverterFixture.h"
#include "platform/PrivateFiles.h"

#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "tavoro/core/clsEINSTELLUNGENItem.h"

#include "dblayer/clsDbLayer.h"
#include "HostileFiles.h"
#include "SqliteDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>

namespace {

class ConvertForeignExport : public ConverterFixture
{
protected:
    void SetUp() override
    {
        ConverterFixture::SetUp();
        application->Einstellungen()->Item(1)->setVerein(QStringLiteral("TSV Test"));
        result = convert(QStringLiteral("fremdexport"), QStringLiteral("fremdexport"));
        ASSERT_TRUE(result.written);
    }

    converters::ConversionResult result;
};

TEST_F(ConvertForeignExport, CataloguesComeFirst)
{
    EXPECT_EQ(rows(QStringLiteral("SELECT NR, NAME, ZEICHEN1 FROM STAMM1 WHERE ART='A' AND NR > 0 ORDER BY NR")),
              (QStringList{QStringLiteral("1|Fußball|F01"), QStringLiteral("2|Tennis|T02")}))
        << "the main club's code makes no department; department numbers are the catalogue's next free ones";
    EXPECT_EQ(rows(QStringLiteral("SELECT NR, NAME, ZEICHEN1, JB, ZW, ABTEILUNG_NR FROM STAMM1 WHERE ART='B' "
                                  "ORDER BY NR")),
              (QStringList{QStringLiteral("1|Vollzahler|Vollzahler / TSV Test|120|1|0"),
                           QStringLiteral("2|Beitrag 60,50|Beitrag 60,50 / TSV Test|60,5|1|0")}))
        << "rates of departments are left out; a rate without name and amount is refused";
    EXPECT_EQ(rows(QStringLiteral("SELECT NR FROM STAMM2 WHERE ART='ME' ORDER BY NR")),
              (QStringList{QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13"),
                           QStringLiteral("14"), QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("40"),
                           QStringLiteral("50"), QStringLiteral("60")}));
    EXPECT_EQ(logLines(result, QStringLiteral("relEAAbt.io, Zeile 5: abgelehnt")).size(), 1);
}

TEST_F(ConvertForeignExport, PersonsFieldByField)
{
    EXPECT_EQ(values(QStringLiteral("SELECT TEXTFELD1, ANREDE, TITEL, VORNAME, NAME1, TEXTFELD2, PLZ, STRASSE, ORT, "
                                    "GEBTAG, GESCHLECHT, BLZ, KONTO_NR, ZEITUNG, BANKNAME, ZAHLART, BEMERKUNG FROM "
                                    "ADRESSEN WHERE MITGL_NR=1210")),
              QStringLiteral("1001|Frau|Dr.|Anna-Lena|Müller|Äpfel|01067|Hauptstraße 5|Dresden|12.03.1970|W|85050300|"
                             "123456|1|Ostsächsische Sparkasse|RE|\r\nErste Notiz\r\nZweite Notiz"))
        << "the postal code keeps its zero, the payment kind is one the runs know";
    const qint32 adr = adrInr(1210);
    EXPECT_EQ(rows(QStringLiteral("SELECT NR FROM MERKMALE WHERE ADR_INR=?"), {adr}),
              QStringList{QStringLiteral("10")});
    EXPECT_EQ(rows(QStringLiteral("SELECT NR, KOMTEXT FROM KOMMUNIKATION WHERE ADR_INR=? ORDER BY ID"), {adr}),
              (QStringList{QStringLiteral("1|0351-3"), QStringLiteral("2|0351-2"), QStringLiteral("3|0351-1"),
                           QStringLiteral("5|anna@example.de")}));

    EXPECT_EQ(values(QStringLiteral("SELECT MITGL_NR, PLZ, GEBTAG, ZAHLART FROM ADRESSEN WHERE NAME1='Weiß'")),
              QStringLiteral("0|D-123|31.12.1899|LS"))
        << "a person without member number is a contact; the zero birthday is 31.12.1899";
    EXPECT_EQ(values(QStringLiteral("SELECT NAME1, ZAHLART FROM ADRESSEN WHERE MITGL_NR=1311")),
              QStringLiteral("O'Neil|LS"))
        << "an apostrophe stays";
    EXPECT_EQ(rows(QStringLiteral("SELECT NR FROM MERKMALE WHERE ADR_INR=?"), {adrInr(1311)}),
              QStringList{QStringLiteral("11")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE NAME1='Falsch'")), 0);
    EXPECT_EQ(logLines(result, QStringLiteral("relEPers.io, Zeile 4: abgelehnt: Feld 25 („31.02.1970“) ist kein Datum"))
                  .size(),
              1);
}

TEST_F(ConvertForeignExport, FunctionsAndHonoursByCodeText)
{
    EXPECT_EQ(rows(QStringLiteral("SELECT ART, NR, NAME FROM STAMM2 WHERE ART IN ('FU', 'EH') ORDER BY ART, NR")),
              (QStringList{QStringLiteral("EH|1|Ehrennadel Gold"), QStringLiteral("FU|1|Vorsitzender"),
                           QStringLiteral("FU|2|Kassenwart")}))
        << "new entries take the catalogue's next free number";
    EXPECT_EQ(rows(QStringLiteral("SELECT NR_FU, DATUM1, DATUM2 FROM FUNKTIONEN WHERE ADR_INR=?"), {adrInr(1210)}),
              QStringList{QStringLiteral("1|01.01.2000|31.12.2004")});
    EXPECT_EQ(rows(QStringLiteral("SELECT NR_FU, DATUM1, DATUM2 FROM FUNKTIONEN WHERE ADR_INR=?"), {adrInr(1311)}),
              QStringList{QStringLiteral("2|01.01.2001|")})
        << "the person key 01004 is found as it stands, leading zero and all";
    EXPECT_EQ(rows(QStringLiteral("SELECT NR_EH, DATUM1 FROM EHRUNGEN WHERE ADR_INR=?"), {adrInr(1210)}),
              QStringList{QStringLiteral("1|15.05.2010")});
    EXPECT_EQ(logLines(result, QStringLiteral("relEEhr.io, Zeile 3: abgelehnt")).size(), 1);
}

TEST_F(ConvertForeignExport, MembershipsAndDues)
{
    EXPECT_EQ(rows(QStringLiteral("SELECT NR_ABTEILUNG, EINTRITT, AUSTRITT, AKTIV FROM ABTEILUNGEN WHERE ADR_INR=? "
                                  "ORDER BY NR_ABTEILUNG"),
                   {adrInr(1210)}),
              (QStringList{QStringLiteral("0|01.01.1990||A"), QStringLiteral("1|01.02.2005||A")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT NR_ABTEILUNG, EINTRITT, AUSTRITT, AKTIV FROM ABTEILUNGEN WHERE ADR_INR=? "
                                  "ORDER BY NR_ABTEILUNG"),
                   {adrInr(1311)}),
              (QStringList{QStringLiteral("0|01.12.2026|31.12.2015|A"), QStringLiteral("2|01.03.2001|31.12.2010|A")}))
        << "a department code is a key, compared whole: \"F\" is not \"F01\"";
    EXPECT_EQ(logLines(result, QStringLiteral("relEAbt.io, Zeile 6: übersprungen: Abteilung F nicht gefunden")).size(),
              1);
    EXPECT_EQ(
        rows(QStringLiteral("SELECT NR_ABTEILUNG, NR_BS FROM BEITRAGSSCHLUESSEL WHERE ADR_INR=?"), {adrInr(1210)}),
        QStringList{QStringLiteral("0|1")});
    EXPECT_EQ(
        rows(QStringLiteral("SELECT NR_ABTEILUNG, NR_BS FROM BEITRAGSSCHLUESSEL WHERE ADR_INR=?"), {adrInr(1311)}),
        QStringList{QStringLiteral("0|2")});
}

// A file of many notes of one person, as another program exports a long history: each line "1001;x;" with a note of
// its own of a thousand characters.
class ForeignExportNotes : public ConverterFixture
{
protected:
    // A copy of the export's folder, whose notes file a test writes.
    static void copyExport(const QTemporaryDir &folder)
    {
        const QDir from(fixtures(QStringLiteral("fremdexport")));
        for (const QString &name : from.entryList(QDir::Files))
            EXPECT_TRUE(QFile::copy(from.filePath(name), QDir(folder.path()).filePath(name)));
    }

    // The export's folder with `notes` such lines; the pages of the member database the dry run visited.
    qint64 pagesOfADryRun(int notes)
    {
        QTemporaryDir folder;
        copyExport(folder);
        QByteArray text = "Person;x;Text\r\n";
        for (int n = 0; n < notes; ++n)
            text += "1001;x;" + QByteArray::number(10000000 + n) + QByteArray(990, 'y') + "\r\n";
        QFile file(QDir(folder.path()).filePath(QStringLiteral("relEText.io")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size());
        file.close();
        sqlite3 *connection = db().database()->handle();
        int current = 0;
        int highest = 0;
        sqlite3_db_status(connection, SQLITE_DBSTATUS_CACHE_HIT, &current, &highest, 1);
        sqlite3_db_status(connection, SQLITE_DBSTATUS_CACHE_MISS, &current, &highest, 1);
        const converters::ConversionResult result = converters::runConverter(
            *application, *converters::findConverter(QStringLiteral("fremdexport")), folder.path(), true);
        EXPECT_TRUE(result.refusals.isEmpty()) << result.refusals.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(logLines(result, QStringLiteral(": übernommen: Notiz zu ")).size(), notes)
            << result.log.lines().mid(0, 60).join(QLatin1Char('\n')).toStdString();
        int hits = 0;
        int misses = 0;
        sqlite3_db_status(connection, SQLITE_DBSTATUS_CACHE_HIT, &hits, &highest, 1);
        sqlite3_db_status(connection, SQLITE_DBSTATUS_CACHE_MISS, &misses, &highest, 1);
        return qint64(hits) + misses;
    }
};

// Each note of a person was added to the remark by saving the growing remark again, which read, split and wrote it
// whole for every note: 4,000 notes took two minutes and 20,000 did not end, holding the club all the while. The
// work now grows with the file: twice the notes, about twice the pages the run visits beyond the export's other
// files (with a save per note, four times).
TEST_F(ForeignExportNotes, TheWorkOfManyNotesOfOnePersonGrowsWithTheFile)
{
    pagesOfADryRun(1); // the statements prepared and the pages of the other files read once
    const qint64 few = pagesOfADryRun(250);
    const qint64 more = pagesOfADryRun(500);
    const qint64 most = pagesOfADryRun(1000);
    ASSERT_GT(more, few);
    EXPECT_LT(double(most - more) / double(more - few), 2.5) << few << ", " << more << ", " << most;
}

// A second run finds the notes there and takes none twice; a note that stands twice in the file is taken once.
TEST_F(ForeignExportNotes, NotesThereAlreadyOrTwiceInTheFileAreTakenOnce)
{
    QTemporaryDir folder;
    copyExport(folder);
    QFile notes(QDir(folder.path()).filePath(QStringLiteral("relEText.io")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly | QIODevice::Truncate));
    notes.write("Person;x;Text\r\n1001;x;Erste\r\n1001;x;Zweite\r\n1001;x;Erste\r\n1001;x;Dritte\r\n");
    notes.close();
    const converters::ConverterDefinition &definition = *converters::findConverter(QStringLiteral("fremdexport"));
    const converters::ConversionResult first = converters::runConverter(*application, definition, folder.path(), false);
    ASSERT_TRUE(first.written);
    EXPECT_EQ(member(1210, QStringLiteral("BEMERKUNG")).toString(), QStringLiteral("\r\nErste\r\nZweite\r\nDritte"));
    EXPECT_EQ(
        logLines(first, QStringLiteral("relEText.io, Zeile 4: übersprungen: Notiz ist bereits übernommen")).size(), 1)
        << first.log.lines().join(QLatin1Char('\n')).toStdString();
    const converters::ConversionResult second =
        converters::runConverter(*application, definition, folder.path(), false);
    ASSERT_TRUE(second.written);
    EXPECT_EQ(member(1210, QStringLiteral("BEMERKUNG")).toString(), QStringLiteral("\r\nErste\r\nZweite\r\nDritte"));
    EXPECT_EQ(logLines(second, QStringLiteral("Notiz ist bereits übernommen")).size(), 4);
}

// The export's folder may come from anywhere: a pipe at a file's name held the run, a link to /dev/zero or a sparse
// file of 40 GB is more than an export can be. Each refuses the run at once, before anything is converted.
TEST_F(ForeignExportNotes, AFileThatIsNoFileOrLargerThanAnExportRefusesTheRunAtOnce)
{
    QTemporaryDir folder;
    copyExport(folder);
    const QString path = QDir(folder.path()).filePath(QStringLiteral("relEText.io"));
    const converters::ConverterDefinition &definition = *converters::findConverter(QStringLiteral("fremdexport"));
    for (const testfiles::Hostile hostile : testfiles::hostileFiles) {
        SCOPED_TRACE(testfiles::described(hostile));
        const testfiles::PlantedHostile planted(path, hostile);
        ASSERT_TRUE(planted.made());
        converters::ConversionResult result;
        const testfiles::RoadRun run = testfiles::readOnTheRoad(
            "converter", [&] { result = converters::runConverter(*application, definition, folder.path(), false); });
        testfiles::expectRefusedAtOnce(planted, run);
        EXPECT_FALSE(result.written);
        ASSERT_EQ(result.refusals.size(), 1);
        EXPECT_TRUE(result.refusals.front().contains(
            hostile == testfiles::Hostile::SparseGiant
                ? QStringLiteral("größer, als der Export eines Vereins sein kann")
            : hostile == testfiles::Hostile::EndlessDevice ? platform::linkRefusal(path)
                                                           : QStringLiteral("keine gewöhnliche Datei")))
            << result.refusals.front().toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN")), 0);
    }
}

// A folder of someone else's may hold, under a source's name, a link to a file of the user's: the run is refused,
// naming the link, and nothing of the file it points to stands in the club or in the run's log.
TEST_F(ForeignExportNotes, ALinkAmongTheSourcesIsRefusedByName)
{
    QTemporaryDir folder;
    copyExport(folder);
    QTemporaryDir own;
    const QString privateFile = QDir(own.path()).filePath(QStringLiteral("privat.csv"));
    QFile original(QDir(folder.path()).filePath(QStringLiteral("relEText.io")));
    ASSERT_TRUE(original.copy(privateFile));
    {
        QFile secret(privateFile);
        ASSERT_TRUE(secret.open(QIODevice::Append));
        secret.write("\r\n1210;Geheimnis des Benutzers\r\n");
    }
    const QString path = QDir(folder.path()).filePath(QStringLiteral("relEText.io"));
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::link(privateFile, path));
    const converters::ConverterDefinition &definition = *converters::findConverter(QStringLiteral("fremdexport"));
    const converters::ConversionResult result =
        converters::runConverter(*application, definition, folder.path(), false);
    EXPECT_FALSE(result.written);
    ASSERT_EQ(result.refusals.size(), 1);
    EXPECT_EQ(result.refusals.front(), platform::linkRefusal(path));
    EXPECT_FALSE(result.log.lines().join(QLatin1Char('\n')).contains(QStringLiteral("Geheimnis")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN")), 0);
}

} // namespace
