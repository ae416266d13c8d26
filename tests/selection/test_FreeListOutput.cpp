// A free list with columns, a sum and a sort field, printed to PDF through the spooler (its text read back with
// pdftotext) and exported as list file and merge control file (read back with Python's csv module).

#include "SelectionScreensFixture.h"

#include "LinkAtTheName.h"
#include "platform/FileDialogs.h"
#include "selection/FreeListExport.h"
#include "selection/FreeListPrint.h"
#include "spooler/clsDruckspooler.h"
#include "spooler/PdfPrinterProvider.h"
#include "spooler/SpoolerWindows.h"
#include "tavoro/selection/clsFREIELISTEN.h"
#include "tavoro/selection/clsFREIELISTEN_SPALTEN.h"
#include "tavoro/selection/clsFREIELISTEN_SPALTEN_F.h"
#include "TimeBounds.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

constexpr int VORNAME = 4;
constexpr int ARBD_SOLL = 40;

class FreeListOutput : public SelectionScreensFixture
{
protected:
    void SetUp() override
    {
        SelectionScreensFixture::SetUp();
        execute(QStringLiteral("UPDATE ADRESSEN SET ARBD_SOLL = ID * 1.5"));
        // Berlin (Müller, Schmidt) and Koch picked by hand; a name with a quote and a semicolon for the exports.
        execute(QStringLiteral("UPDATE ADRESSEN SET VORNAME = 'Eva \"Evi\"; K.' WHERE ID = 5"));
        const auto selection = selections->Add(pattern::StatusNew);
        selection->setTITEL(QStringLiteral("Berlin und Koch"));
        selection->setFILTER(1);
        const auto level = selection->Ebenen()->Add(pattern::StatusNew);
        level->setOPERANDNACHHER(QStringLiteral("AND"));
        const auto criterion = level->Kriterien()->Add(pattern::StatusNew);
        criterion->setFELD1(QString::number(screenfields::ORT));
        criterion->setOPERAND1(QStringLiteral("="));
        criterion->setWERT1(QStringLiteral("Berlin"));
        selection->Manuell()->Add(pattern::StatusNew)->setID_ADRESSE(5);
        selection->Apply();

        lists = std::make_shared<clsFREIELISTEN>();
        lists->setParent(application.get());
        list = lists->Add(pattern::StatusNew);
        list->setTITEL(QStringLiteral("Arbeitsstunden"));
        list->setUEBERSCHRIFT(QStringLiteral("Arbeitsstunden der Mitglieder"));
        list->setID_SELEKTION(selection->ID());
        list->setRANDLINKS(2.0);
        list->setRANDOBEN(2.0);
        list->setSPALTENABSTAND(2.0);
        list->setSCHRIFTGROESSE(10);
        list->setKZNUMMERIERUNG(true);
        list->setTRENNLINIE(QStringLiteral("----------"));
        list->setID_SORTIERFELD1(screenfields::NAME1);
        list->FILTER = 1;
        addColumn("Name", 25, {screenfields::NAME1, VORNAME});
        addColumn("Ort", 12, {screenfields::ORT});
        const auto hours = addColumn("Stunden", 8, {ARBD_SOLL});
        hours->Felder()->Item(1)->setKZSUMME(true);
        list->Apply();
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    std::shared_ptr<clsFREIELISTEN_SPALTENItem> addColumn(const char *caption, int width,
                                                          std::initializer_list<int> ids)
    {
        const auto column = list->Spalten()->Add(pattern::StatusNew);
        column->setCAPTION1(QString::fromUtf8(caption));
        column->setBREITE(width);
        column->setREIHENFOLGE(list->Spalten()->CountAll());
        for (int id : ids) {
            const auto field = column->Felder()->Add(pattern::StatusNew);
            field->setID_FELD(id);
            field->setREIHENFOLGE(column->Felder()->CountAll());
        }
        return column;
    }

    // The list printed to a PDF file, as pdftotext reads it back (empty when no file was written).
    QString printed()
    {
        clsDruckspooler spooler;
        spooler.setPrinterProvider(std::make_shared<spooler::PdfPrinterProvider>());
        const QString pdf = folder.filePath(QStringLiteral("liste.pdf"));
        QFile::remove(pdf);
        const auto previous = platform::setFileDialogHandler(
            [&pdf](platform::FileDialogKind, const QString &, const QString &, const QString &) { return pdf; });
        const auto previousChoice =
            spooler::setPrinterChoiceHandler([](const std::shared_ptr<spooler::PrinterProvider> &) {});
        selectionscreens::buildFreeListDocument(*list, spooler);
        spooler.DoPrint();
        spooler::setPrinterChoiceHandler(previousChoice);
        platform::setFileDialogHandler(previous);
        if (!QFile::exists(pdf))
            return QString();
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(pdftotext.waitForFinished(testtime::bound(30000)));
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }

    // The file's rows as Python's csv module reads them (semicolon, UTF-8 with its mark), one row a line with the
    // values joined by "|".
    static QStringList readCsv(const QString &path)
    {
        QProcess python;
        python.start(QStringLiteral("python3"),
                     {QStringLiteral("-c"),
                      QStringLiteral("import csv,sys\n"
                                     "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                                     "    for row in csv.reader(f, delimiter=';'):\n"
                                     "        print('|'.join(row))\n"),
                      path});
        EXPECT_TRUE(python.waitForFinished(testtime::bound(30000)));
        EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        return QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QTemporaryDir folder;
    std::shared_ptr<clsFREIELISTEN> lists;
    std::shared_ptr<clsFREIELISTENItem> list;
};

TEST_F(FreeListOutput, PrintedToPdfWithColumnsSortAndSum)
{
    const QString text = printed();
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(text.contains(QStringLiteral("Arbeitsstunden der Mitglieder"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Selektion....: Berlin und Koch")));
    EXPECT_TRUE(text.contains(QStringLiteral("Sortierfeld 1: Name")));
    EXPECT_TRUE(text.contains(QStringLiteral("13.12.2026")));
    // Sorted by name, numbered once per member, the hours with one decimal right-aligned.
    const qsizetype koch = text.indexOf(QRegularExpression(QStringLiteral("1\\.\\s+Koch")));
    const qsizetype mueller = text.indexOf(QRegularExpression(QString::fromUtf8("2\\.\\s+Müller")));
    const qsizetype schmidt = text.indexOf(QRegularExpression(QStringLiteral("3\\.\\s+Schmidt")));
    EXPECT_GE(koch, 0) << text.toStdString();
    EXPECT_GT(mueller, koch);
    EXPECT_GT(schmidt, mueller);
    EXPECT_TRUE(text.contains(QStringLiteral("4,5"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Summen")));
    // 1.5 + 4.5 + 7.5
    EXPECT_TRUE(text.contains(QStringLiteral("Arbeitsstunden Soll (Adresse): 13,50"))) << text.toStdString();
}

// A member's data in a bold column prints as it stands: its braces neither end the column's bold, nor switch it on
// for what follows, nor push the columns after it out of line.
TEST_F(FreeListOutput, BracesInAMembersDataPrintAsTheyStandInTheirColumn)
{
    execute(QStringLiteral("UPDATE ADRESSEN SET NAME1 = 'Sch{/b}mi{dt' WHERE ID = 3"));
    list->Spalten()->Item(1)->Felder()->Item(1)->setKZFETT(true);
    list->Apply();
    const QString text = printed();
    ASSERT_FALSE(text.isEmpty());
    const QStringList lines = text.split(QLatin1Char('\n'));
    const auto lineOf = [&lines](const QString &name) {
        for (const QString &line : lines)
            if (line.contains(name))
                return line;
        return QString();
    };
    const QString schmidt = lineOf(QStringLiteral("Sch{/b}mi{dt"));
    const QString mueller = lineOf(QString::fromUtf8("Müller"));
    ASSERT_FALSE(schmidt.isEmpty()) << text.toStdString();
    // The place and the hours of both stand in the same columns.
    EXPECT_EQ(schmidt.indexOf(QStringLiteral("Berlin")), mueller.indexOf(QStringLiteral("Berlin")))
        << text.toStdString();
    EXPECT_EQ(schmidt.indexOf(QStringLiteral("4,5")), mueller.indexOf(QStringLiteral("1,5"))) << text.toStdString();
}

// The separator between members, drawn of its pattern as often as the line of 80 characters takes it whole and
// closed by a dash: its dashes counted on each separator line of the printout (pdftotext moves the spaces).
TEST_F(FreeListOutput, TheSeparatorBetweenMembersRepeatsItsPattern)
{
    const struct
    {
        const char *chosen;
        qsizetype dashes;
    } cases[] = {{"- - - - - -", 40}, {"-  -  -  -", 27}, {"-   -   -", 20}};
    for (const auto &c : cases) {
        list->setTRENNLINIE(QString::fromLatin1(c.chosen));
        const QString text = printed();
        QList<qsizetype> counted;
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            if (line.count(QLatin1Char('-')) >= 10 && line.trimmed().remove(QLatin1Char('-')).trimmed().isEmpty())
                counted << line.count(QLatin1Char('-'));
        }
        EXPECT_EQ(counted, QList<qsizetype>(2, c.dashes)) << c.chosen << "\n" << text.toStdString();
    }
}

TEST_F(FreeListOutput, ExportedAsListAndMergeFilesThatACsvReaderReadsBack)
{
    // A first name a spreadsheet would run as a formula is exported marked as text, a negative number as it is.
    execute(QStringLiteral("UPDATE ADRESSEN SET VORNAME = '=HYPERLINK(\"https://example.org\")', ARBD_SOLL = -4.5 "
                           "WHERE NAME1 = 'Schmidt'"));
    const QString listFile = folder.filePath(QStringLiteral("liste.csv"));
    ASSERT_TRUE(selectionscreens::exportFreeList(*list, listFile, selectionscreens::FreeListExportKind::List));
    EXPECT_EQ(lastMessage(), QStringLiteral("Die Daten wurden erfolgreich exportiert."));
    const QStringList rows = readCsv(listFile);
    ASSERT_EQ(rows.size(), 4) << rows.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(rows[0], QStringLiteral("Name|Vorname|Ort|Arbeitsstunden Soll (Adresse)"));
    EXPECT_TRUE(rows[1].startsWith(QStringLiteral("Koch|Eva \"Evi\"; K.|Köln|"))) << rows[1].toStdString();
    EXPECT_TRUE(rows[2].startsWith(QString::fromUtf8("Müller|Anna|Berlin|")));
    EXPECT_EQ(rows[3], QStringLiteral("Schmidt|'=HYPERLINK(\"https://example.org\")|Berlin|-4,5"));

    QFile raw(listFile);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF\"Name\";\"Vorname\""));
    EXPECT_TRUE(bytes.contains("\"Eva \"\"Evi\"\"; K.\""));
    EXPECT_TRUE(bytes.contains("\r\n"));

    const QString mergeFile = folder.filePath(QStringLiteral("serienbrief.csv"));
    ASSERT_TRUE(selectionscreens::exportFreeList(*list, mergeFile, selectionscreens::FreeListExportKind::MergeControl));
    EXPECT_EQ(readCsv(mergeFile).size(), 4);
}

// The exports start in the club's export folder, where anyone who may write the club folder can put a link at a
// name the user then picks: the export replaces the link, and the file it points to stays as it was.
TEST_F(FreeListOutput, ALinkAtTheNameItWritesIsReplacedAndWhatItPointsToStaysAsItWas)
{
    using selectionscreens::FreeListExportKind;
    const QString path = folder.filePath(QStringLiteral("liste.csv"));
    const auto exportedAs = [&](const char *what, FreeListExportKind kind) {
        return testfiles::WriterAtALinkedName{
            std::string("the free list exported as ") + what, [&] { return path; },
            [this, &path, kind] { EXPECT_TRUE(selectionscreens::exportFreeList(*list, path, kind)); },
            [](const QString &exported) { EXPECT_EQ(readCsv(exported).size(), 4); }};
    };
    testfiles::expectEveryLinkReplaced({exportedAs("a list", FreeListExportKind::List),
                                        exportedAs("merge control", FreeListExportKind::MergeControl)});
}

TEST_F(FreeListOutput, AFileThatCannotBeWrittenIsReported)
{
    EXPECT_FALSE(selectionscreens::exportFreeList(*list, folder.filePath(QStringLiteral("fehlt/liste.csv")),
                                                  selectionscreens::FreeListExportKind::List));
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Exportdatei konnte nicht erstellt werden: ")));
}

} // namespace
