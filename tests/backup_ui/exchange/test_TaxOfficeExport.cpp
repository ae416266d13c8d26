// The export for a tax audit: the index validated by xmllint with the document type definition it names, the copy
// the export hands over from the club's export folder (the published one), and the two tables read back by an
// independent reader with the index's own column descriptions, account by account and line by line.

#include "ExchangeFixture.h"

#include "backup/exchange/TaxOfficeExport.h"

#include "HostileFiles.h"
#include "LinkAtTheName.h"
#include "PlantedLinks.h"
#include "SwappedFolders.h"
#include "TimeBounds.h"

#include <QFile>
#include <QJsonArray>

namespace {

const QString publishedDtd = QStringLiteral(KALVERA_SOURCE_DIR "/schema/voreinstellungen/EXPORT/GDPDU.DTD");

// The definition as the program's templates hand it to every new club.
QString programsDtd()
{
    return QDir(platform::programFolder()).filePath(QStringLiteral("voreinstellungen/EXPORT/GDPDU.DTD"));
}

class TaxOfficeExport : public ExchangeFixture
{
protected:
    QString target() const { return exportFolder + QStringLiteral("Finanzamt/3001/2026/"); }

    // What xmllint says against the index, validated by the published document type definition; "" when valid.
    std::string indexInvalid() const
    {
        QProcess xmllint;
        xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--dtdvalid"), publishedDtd,
                                                  target() + QStringLiteral("index.xml")});
        xmllint.waitForFinished(testtime::bound(30000));
        return xmllint.exitCode() == 0 ? std::string() : xmllint.readAllStandardError().toStdString() + " ";
    }

    void exportYear()
    {
        answers = {platform::vbYes};
        exchange::DatenExportFinanzamt(club(), 3001, 2026);
    }

    // The rows of a table as read, each as its values in the index's column order joined by "|" (none: "").
    static QStringList rowsOf(const QJsonObject &tables, const QString &name)
    {
        QStringList rows;
        for (const QJsonValue &row : tables.value(name).toArray()) {
            QStringList values;
            const QJsonObject fields = row.toObject();
            for (const QString &key : columnOrder(name))
                values << fields.value(key).toString();
            rows << values.join(QLatin1Char('|'));
        }
        return rows;
    }
    static QStringList columnOrder(const QString &table)
    {
        if (table == QLatin1String("Konten"))
            return {QStringLiteral("Konto-Nummer"), QStringLiteral("Kontoname"), QStringLiteral("EB-Wert"),
                    QStringLiteral("JVZ-Soll"),     QStringLiteral("JVZ-Haben"), QStringLiteral("Saldo")};
        return {QStringLiteral("ID"),
                QStringLiteral("Abrechnungs-Nr"),
                QStringLiteral("Beleg-Datum"),
                QStringLiteral("Konto-Nummer"),
                QStringLiteral("Gegenkonto-Nummer"),
                QStringLiteral("Umsatz-Soll"),
                QStringLiteral("Umsatz-Haben"),
                QStringLiteral("Beleg-Nummer"),
                QStringLiteral("Buchungstext"),
                QStringLiteral("Umsatzsteuer-Art"),
                QStringLiteral("Umsatzsteuer-Prozentsatz"),
                QStringLiteral("Umsatzsteuer-Konto-Nummer"),
                QStringLiteral("Umsatzsteuer-Betrag-Soll"),
                QStringLiteral("Umsatzsteuer-Betrag-Haben")};
    }
};

TEST_F(TaxOfficeExport, TheIndexIsValidAndTheTablesReadBackAsTheIndexDescribesThem)
{
    if (pythonMissing() || QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty())
        GTEST_SKIP() << "python3 and xmllint are the independent readers";
    // The club keeps the standard's definition in its export folder, as the program's templates give it to every
    // club; the export hands a copy over with the files.
    ASSERT_TRUE(QFile::copy(programsDtd(), exportFolder + QStringLiteral("GDPDU.DTD")));
    exportYear();
    EXPECT_EQ(lastMessage(), QStringLiteral("Die Dateien wurden erfolgreich in das Verzeichnis: '") + target() +
                                 QStringLiteral("' exportiert."));
    EXPECT_TRUE(QFile::exists(target() + QStringLiteral("gdpdu.dtd")));

    // A validating reader loads the index with the definition its document type names, from the export's folder.
    QProcess xmllint;
    xmllint.setWorkingDirectory(folder.path());
    xmllint.start(QStringLiteral("xmllint"),
                  {QStringLiteral("--noout"), QStringLiteral("--valid"), target() + QStringLiteral("index.xml")});
    xmllint.waitForFinished(testtime::bound(30000));
    EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();
    // And it is the published one.
    EXPECT_EQ(indexInvalid(), std::string());

    const QJsonObject tables = readByPython("read_gdpdu.py", target() + QStringLiteral("index.xml"));
    EXPECT_EQ(tables.value(QStringLiteral("supplier")).toString(), QStringLiteral("TSV Blau & Weiß <1896>"));
    // Posted bookings of the whole year, the open batch's too; 4200's only booking is five cents, 9000 holds only
    // the opening balance, and the account without any booking is left out.
    EXPECT_EQ(rowsOf(tables, QStringLiteral("Konten")),
              (QStringList{QStringLiteral("1000|Kasse|1000.00|200.00|150.05|1049.95"),
                           QStringLiteral("1576|Vorsteuer 19 %|0.00|0.00|19.00|-19.00"),
                           QStringLiteral("1776|Umsatzsteuer 19 %|0.00|38.00|0.00|38.00"),
                           QStringLiteral("4200|Raumkosten|0.00|0.05|0.00|0.05"),
                           QStringLiteral("4900|Sonstige Kosten|0.00|169.00|0.00|169.00"),
                           QStringLiteral("8400|Erlöse 19 %|0.00|0.00|238.00|-238.00"),
                           QStringLiteral("9000|Saldenvorträge|-1000.00|0.00|0.00|-1000.00")}));
    // Every booking of the closed batches 5 and 7, its account's line and then its contra account's.
    EXPECT_EQ(
        rowsOf(tables, QStringLiteral("Buchungen")),
        (QStringList{
            QStringLiteral("1|5|2026-01-01|1000|9000|1000.00|0.00|1|Eröffnung||0.00|0|0.00|0.00"),
            QStringLiteral("2|5|2026-01-01|9000|1000|0.00|1000.00|1|Eröffnung||0.00|0|0.00|0.00"),
            QStringLiteral("3|5|2026-01-03|4900|1000|119.00|0.00|12|Trikots; \"Heim\"||0.00|0|0.00|0.00"),
            QStringLiteral("4|5|2026-01-03|1000|4900|0.00|100.00|12|Trikots; \"Heim\"|Vorsteuer|19.00|1576|19.00|"),
            QStringLiteral("5|5|2026-02-10|8400|1000|0.00|238.00|13|Startgeld||0.00|0|0.00|0.00"),
            QStringLiteral("6|5|2026-02-10|1000|8400|200.00|0.00|13|Startgeld|Umsatzsteuer|19.00|1776||38.00"),
            QStringLiteral("7|5|2026-02-11|4900|1000|0.00|0.00|14|Nichts||0.00|0|0.00|0.00"),
            QStringLiteral("8|5|2026-02-11|1000|4900|0.00|0.00|14|Nichts||0.00|0|0.00|0.00"),
            QStringLiteral("9|5|2026-02-12|4900|1000|70.00|0.00|15|nicht gebucht||0.00|0|0.00|0.00"),
            QStringLiteral("10|5|2026-02-12|1000|4900|0.00|70.00|15|nicht gebucht||0.00|0|0.00|0.00"),
            QStringLiteral("11|7|2026-12-31|1000|4200|0.00|0.05|0|Miete Vereinsheim´s `Halle' Dezember 2026 "
                           "und Januar||0.00|0|0.00|0.00"),
            QStringLiteral("12|7|2026-12-31|4200|1000|0.05|0.00|0|Miete Vereinsheim´s `Halle' Dezember 2026 "
                           "und Januar||0.00|0|0.00|0.00")}));

    // A second export replaces the files in the same folder.
    QFile::remove(exportFolder + QStringLiteral("GDPDU.DTD"));
    exportYear();
    EXPECT_EQ(QDir(target()).entryList(QDir::Files).size(), 4);
    EXPECT_EQ(readByPython("read_gdpdu.py", target() + QStringLiteral("index.xml")), tables);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(TaxOfficeExport, WithoutTheRightOrWithItWithdrawnDuringTheQuestionNothingIsWritten)
{
    // Withdrawn while the question is open: the export stops before it writes.
    platform::MessageBoxHandler previous =
        platform::setMessageBoxHandler([this](const QString &text, int, const QString &) {
            messages.push_back({text, 0, QString()});
            execute(QStringLiteral("DELETE FROM RECHTEZUORDNUNG WHERE ID_USER = ?"), {admin->ID()});
            return int(platform::vbYes);
        });
    exchange::DatenExportFinanzamt(club(), 3001, 2026);
    platform::setMessageBoxHandler(previous);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("Möchten Sie nun die Daten für das Finanzamt")));
    EXPECT_EQ(messages[1].text, QStringLiteral("Sie besitzen kein Recht, Daten zu exportieren."));
    EXPECT_FALSE(QDir(exportFolder + QStringLiteral("Finanzamt")).exists());

    // Without it, not even the question comes.
    messages.clear();
    exchange::DatenExportFinanzamt(club(), 3001, 2026);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Sie besitzen kein Recht, Daten zu exportieren."));
    EXPECT_FALSE(QDir(exportFolder + QStringLiteral("Finanzamt")).exists());
}

// The export's files lie under names everybody knows, and its definition is copied from the club's export folder:
// a link at a file's name is replaced by the file, and a link in the definition's place is not read (the file it
// points to would be handed over, for the club's group to read) but refused, naming it. What a link points to stays
// as it was.
TEST_F(TaxOfficeExport, NoLinkInTheExportFolderIsWrittenThroughOrCopied)
{
    ASSERT_TRUE(QDir().mkpath(target()));
    testfiles::expectEveryLinkReplaced({
        {"the export's index", [this]() -> QString { return target() + QStringLiteral("index.xml"); },
         [this] {
             exportYear();
             EXPECT_EQ(lastMessage(), QStringLiteral("Die Dateien wurden erfolgreich in das Verzeichnis: '") +
                                          target() + QStringLiteral("' exportiert."));
         },
         [](const QString &index) { EXPECT_TRUE(testfiles::bytes(index).contains("<DataSet>")); }},
    });
    const testfiles::Outside outside;
    const QString dtd = exportFolder + QStringLiteral("GDPDU.DTD");
    ASSERT_TRUE(outside.plant(dtd, testfiles::LinkTo::File));
    exportYear();
    EXPECT_EQ(lastMessage(),
              QStringLiteral("Beim Export für das Finanzamt ist ein Fehler aufgetreten, die Dateien sind "
                             "unvollständig: gdpdu.dtd: Die Datei %1 ist ein Verweis auf eine andere "
                             "Datei; das Programm liest und schreibt sie nicht. Bitte löschen Sie den "
                             "Verweis.")
                  .arg(dtd));
    EXPECT_FALSE(QFileInfo::exists(target() + QStringLiteral("gdpdu.dtd")));
    EXPECT_EQ(outside.changed(), "");
}

// Whoever may write the club's export folder can rename the year's folder away the moment the export made it and put a
// link to a folder of the user's in its place: the index, the tables and the definition went into the user's folder,
// and the export said it had written them. They go into the folder made, as the export holds it, nothing where the
// link points, and the export says that its folder was replaced.
TEST_F(TaxOfficeExport, AYearsFolderSwappedForALinkAfterItWasMadeTakesNothingThroughIt)
{
    ASSERT_TRUE(QFile::copy(programsDtd(), exportFolder + QStringLiteral("GDPDU.DTD")));
    const QString year = QDir::cleanPath(target());
    const testfiles::SwappedFolders swapped(testfiles::FolderSwap::LinkInItsPlace,
                                            [&](const QString &made, int) { return made == year; });
    exportYear();
    ASSERT_EQ(swapped.changed(), QStringList{year});
    EXPECT_EQ(lastMessage(), QStringLiteral("Beim Export für das Finanzamt ist ein Fehler aufgetreten, die Dateien "
                                            "sind unvollständig: Der Ordner %1 wurde, während das Programm in ihn "
                                            "schrieb, umbenannt oder durch etwas anderes ersetzt (einen Verweis, "
                                            "einen anderen Ordner); was das Programm geschrieben hat, liegt nicht "
                                            "dort.")
                                 .arg(year));
    EXPECT_EQ(swapped.outsideChanged(), "");
    for (const char *file : {"index.xml", "Konten.csv", "Journal.csv", "gdpdu.dtd"})
        EXPECT_TRUE(QFileInfo::exists(year + QStringLiteral(".weg/") + QLatin1String(file))) << file;
}

// The club's definition was copied by its path once the year's folder was made: the export folder put aside the moment
// the year's folder was made, and a link to a folder of the user's put in its place, had the export copy the user's
// file of that name into the club. It is read from the export folder as the export holds it: the link is named, and
// nothing of the user's is read.
TEST_F(TaxOfficeExport, TheDefinitionIsReadFromTheExportFolderAsHeldNothingThroughALinkPutInItsPlace)
{
    ASSERT_TRUE(QFile::copy(programsDtd(), exportFolder + QStringLiteral("GDPDU.DTD")));
    const testfiles::UsersFolder users([](const QString &in) {
        testfiles::write(QDir(in).filePath(QStringLiteral("GDPDU.DTD")), testfiles::UsersFolder::bait);
    });
    const QByteArray exportPath = QFile::encodeName(QDir::cleanPath(exportFolder));
    const QString year = QDir::cleanPath(target());
    bool swapped = false;
    const auto previous = platform::setAfterFolderMade([&](const QString &made) {
        swapped = swapped || (QDir::cleanPath(made) == year &&
                              ::rename(exportPath.constData(), QByteArray(exportPath + ".weg").constData()) == 0 &&
                              ::symlink(QFile::encodeName(users.path()).constData(), exportPath.constData()) == 0);
    });
    exportYear();
    platform::setAfterFolderMade(previous);
    ASSERT_TRUE(swapped);
    ::unlink(exportPath.constData());
    ::rename(QByteArray(exportPath + ".weg").constData(), exportPath.constData());
    EXPECT_EQ(testfiles::UsersFolder::baitIn(folder.path()), QStringList());
    EXPECT_EQ(users.changed(), "");
    EXPECT_TRUE(
        lastMessage().contains(QStringLiteral("Der Ordner %1 ist ein Verweis").arg(QString::fromUtf8(exportPath))))
        << lastMessage().toStdString();
}

// The definition may come from anyone who may write the club's export folder: a pipe in its place held the export,
// a sparse file of 40 GB was read whole. The copier refuses both at once, naming the file, and nothing is copied; a
// link (to /dev/zero too) is refused as every link there.
TEST_F(TaxOfficeExport, ADefinitionThatIsNoFileOrLargerThanADefinitionIsRefusedAtOnce)
{
    const QString dtd = exportFolder + QStringLiteral("GDPDU.DTD");
    const QString failed =
        QStringLiteral("Beim Export für das Finanzamt ist ein Fehler aufgetreten, die Dateien sind unvollständig: "
                       "gdpdu.dtd: ");
    for (const testfiles::Hostile hostile : testfiles::hostileFiles) {
        SCOPED_TRACE(testfiles::described(hostile));
        const testfiles::PlantedHostile planted(dtd, hostile);
        ASSERT_TRUE(planted.made());
        const testfiles::RoadRun run = testfiles::readOnTheRoad("tax office export", [&] { exportYear(); });
        testfiles::expectRefusedAtOnce(planted, run, 2000);
        EXPECT_EQ(lastMessage(), failed + testfiles::copyRefusalOf(hostile, dtd, "eine Dokumenttypdefinition", "1 MB"));
        EXPECT_FALSE(QFileInfo::exists(target() + QStringLiteral("gdpdu.dtd")));
    }
}

} // namespace

// A club name with control characters once made the index invalid XML, and letters outside Windows-1252 reached
// the tables as the control character SUB, which ends a file for many readers. The index stays valid with blanks
// in their place, and a table holds the nearest letter or "?".
TEST_F(TaxOfficeExport, WhatTheFilesCannotCarryIsReplacedAndTheyStayReadable)
{
    if (pythonMissing() || QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty())
        GTEST_SKIP() << "python3 and xmllint are the independent readers";
    execute(QStringLiteral("UPDATE EINSTELLUNGEN SET VEREIN = ?"), {QStringLiteral("SV\x01Grün\x1b-Weiß\rÅ")});
    yearRow(QStringLiteral("UPDATE BUCHUNGEN SET BUCHTEXT = ? WHERE ID = 101"),
            {{QStringLiteral("Fahrt nach Łódź ✓ 😀 Ærø")}});
    exportYear();

    EXPECT_EQ(indexInvalid(), std::string());
    const QJsonObject tables = readByPython("read_gdpdu.py", target() + QStringLiteral("index.xml"));
    // The carriage return travels as a reference, which a reader keeps (a bare one would become a line feed).
    EXPECT_EQ(tables.value(QStringLiteral("supplier")).toString(), QStringLiteral("SV Grün -Weiß\rÅ"));
    const QStringList journal = rowsOf(tables, QStringLiteral("Buchungen"));
    ASSERT_GE(journal.size(), 2);
    EXPECT_TRUE(journal[0].contains(QStringLiteral("|Fahrt nach ?ódz ? ? Ærø|"))) << journal[0].toStdString();
    QFile csv(target() + QStringLiteral("Journal.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_FALSE(csv.readAll().contains('\x1A'));
}
