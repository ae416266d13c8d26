// The address export: the file a spreadsheet reads, checked by Python's csv module as an independent reader.

#include "AddressModuleFixture.h"

#include "members/addresses/AddressCsvExport.h"
#include "platform/Clock.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// The rows of the file as Python's csv module reads them (";" separated, UTF-8 with byte-order mark).
QJsonArray addressExportRowsByPython(const QString &path)
{
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv, json, sys\n"
                                 "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                                 "    print(json.dumps(list(csv.reader(f, delimiter=';'))))\n"),
                  path});
    python.waitForFinished();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

} // namespace

TEST_F(AddressModuleFixture, ExportWritesEveryRowAsAnIndependentReaderReadsIt)
{
    if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
        GTEST_SKIP() << "python3 is needed as the independent CSV reader";
    execute(QStringLiteral("UPDATE ADRESSEN SET STRASSE = ? WHERE ID = ?"),
            {QStringLiteral("Am \"Alten\" Markt; Hof 2"), anna});
    execute(QStringLiteral("UPDATE ADRESSEN SET ORT = ? WHERE ID = ?"), {QStringLiteral("Groß-Gerau"), lea});
    module->Reload();
    QTemporaryDir folder;
    chosenFile = folder.filePath(QStringLiteral("export.csv"));
    entry("mnuExportExcel")->trigger();
    EXPECT_EQ(lastMessage(), QStringLiteral("Der Export wurde erfolgreich durchgeführt."));
    EXPECT_EQ(fileDialogTitle, QStringLiteral("Exportdatei speichern unter"));
    EXPECT_TRUE(fileDialogStart.endsWith(
        QStringLiteral("Adressen_%1.csv").arg(platform::today().toString(QStringLiteral("yyyyMMdd")))));

    QFile raw(chosenFile);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.contains("\"Am \"\"Alten\"\" Markt; Hof 2\";"));
    EXPECT_EQ(bytes.count("\r\n"), 5);

    const QJsonArray rows = addressExportRowsByPython(chosenFile);
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0].toArray().size(), 10);
    EXPECT_EQ(rows[0].toArray()[0].toString(), QStringLiteral("MITGL-NR"));
    const QJsonArray becker = rows[1].toArray();
    EXPECT_EQ(becker[0].toString(), QStringLiteral("101"));
    EXPECT_EQ(becker[1].toString(), QStringLiteral("Anna"));
    EXPECT_EQ(becker[2].toString(), QStringLiteral("Becker"));
    EXPECT_EQ(becker[3].toString(), QStringLiteral("Am \"Alten\" Markt; Hof 2"));
    const QJsonArray wagner = rows[3].toArray();
    EXPECT_EQ(wagner[0].toString(), QString()); // a contact: no member number
    EXPECT_EQ(wagner[6].toString(), QStringLiteral("Groß-Gerau"));
}

TEST_F(AddressModuleFixture, ExportNeedsItsRightAndAFileName)
{
    QTemporaryDir folder;
    chosenFile = folder.filePath(QStringLiteral("export.csv"));
    // Right 118 is not held by the fixture's user.
    execute(QStringLiteral("DELETE FROM RECHTEZUORDNUNG WHERE NR_RECHT = 118"));
    entry("mnuExportWord")->trigger();
    EXPECT_FALSE(QFile::exists(chosenFile));
    EXPECT_TRUE(fileDialogTitle.isEmpty());

    grant(*application->USER()->Item(1), 118);
    chosenFile.clear(); // the dialog cancelled
    entry("mnuExportWord")->trigger();
    EXPECT_EQ(fileDialogTitle, QStringLiteral("Exportdatei speichern unter"));
    EXPECT_TRUE(messages.size() == 1u); // only the refused right before
}

TEST(AddressCsvField, QuotesAndDoublesQuotes)
{
    EXPECT_EQ(members::addresses::csvField(QStringLiteral("a;b")), QStringLiteral("\"a;b\""));
    EXPECT_EQ(members::addresses::csvField(QStringLiteral("Der \"Hof\"")), QStringLiteral("\"Der \"\"Hof\"\"\""));
    EXPECT_EQ(members::addresses::csvField(QString()), QStringLiteral("\"\""));
}
