// A letter typed in the editor as a user types it (text, three merge fields from the pane, a table, a header),
// merged for three recipients page by page, printed into one PDF that poppler reads back, and stored and read again.

#include "platform/RichTextPages.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"
#include "texts/LetterPrint.h"
#include "texts/TextEditorWindow.h"
#include "TimeBounds.h"

#include <QAction>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextTable>

#include <gtest/gtest.h>

namespace {

struct Recipient
{
    const char *first, *last, *number;
};
// The order carries meaning: index i here is row i of the data source, the number given to showRow
// and page i of the PDF. The surnames must stay distinct and appear nowhere else in the letter,
// because the PDF check tells the pages apart by them.
const Recipient recipients[] = {{"Anna", "Berger", "101"}, {"Bernd", "Kunz", "102"}, {"Carla", "Dorn", "103"}};

// The typedDictionary's keys as the club's field list has them: "NAME" is the merge row's NAME1.
const std::vector<texts::MergeEntry> typedDictionary = {
    {QStringLiteral("VORNAME"), QStringLiteral("<<Vorname>>"), QStringLiteral("VORNAME"), 0},
    {QStringLiteral("NAME"), QStringLiteral("<<Name>>"), QStringLiteral("NAME1"), 0},
    {QStringLiteral("MITGLIEDSNUMMER"), QStringLiteral("<<Mitgliedsnummer>>"), QStringLiteral("MITGL_NR"), 0}};

// The letter's lines (paragraphs and table cells) for the member, empty ones left out.
QStringList typedLetterText(const Recipient &m)
{
    // Document order, with the table read row by row: both headings, then date and place. The
    // header is left out because it lives in its own band, not in the body.
    return {QStringLiteral("Liebe(r) %1 %2,").arg(QLatin1String(m.first), QLatin1String(m.last)),
            QStringLiteral("Ihre Mitgliedsnummer ist %1.").arg(QLatin1String(m.number)),
            QStringLiteral("Termin"),
            QStringLiteral("Ort"),
            QStringLiteral("19.03.2027"),
            QStringLiteral("Vereinsheim"),
            QStringLiteral("Bis bald!")};
}

// Table and cell borders leave empty lines in the plain text; skipping empty parts makes the
// result comparable with typedLetterText.
QStringList linesOf(const QTextDocument &text)
{
    return text.toPlainText().split(QRegularExpression(QStringLiteral("[\\n\\x{2029}]")), Qt::SkipEmptyParts);
}

// Types the letter afresh for each test. The window is declared last, so it is destroyed before
// the letter and the rows it was built with.
class TypedLetter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const Recipient &m : recipients) {
            const auto row = rows->Add(pattern::StatusNew);
            row->setVORNAME(QLatin1String(m.first));
            row->setNAME1(QLatin1String(m.last));
            row->setMITGL_NR(QLatin1String(m.number));
            // Plain pointers in the order of adding, which is also the print order; they do not
            // keep the rows alive.
            all.push_back(row.get());
        }
        window = std::make_unique<texts::TextEditorWindow>(letter, typedDictionary, rows);
        auto &body = window->body();
        QTest::keyClicks(&body, QStringLiteral("Liebe(r) "));
        // The number is an index into typedDictionary: 0 is VORNAME, 1 is NAME, 2 is
        // MITGLIEDSNUMMER. No blank is typed between the two fields, since inserting a field
        // already leaves one behind it.
        window->insertEntry(0);
        window->insertEntry(1);
        body.moveCursor(QTextCursor::End);
        QTest::keyClick(&body, Qt::Key_Backspace); // the blank behind the field goes, the field stays
        QTest::keyClicks(&body, QStringLiteral(","));
        QTest::keyClick(&body, Qt::Key_Return);
        QTest::keyClicks(&body, QStringLiteral("Ihre Mitgliedsnummer ist "));
        window->insertEntry(2);
        QTest::keyClick(&body, Qt::Key_Backspace);
        QTest::keyClicks(&body, QStringLiteral("."));
        QTest::keyClick(&body, Qt::Key_Return);
        body.insertTable(2, 2);
        // Relies on the cursor standing inside the new table after the insertion; outside a table
        // currentTable gives null.
        QTextTable *table = body.textCursor().currentTable();
        const char *cells[] = {"Termin", "Ort", "19.03.2027", "Vereinsheim"};
        for (int cell = 0; cell < 4; ++cell) {
            // Row by row: cell 2 gives row 1, column 0, so "19.03.2027" lands under "Termin".
            body.setTextCursor(table->cellAt(cell / 2, cell % 2).firstCursorPosition());
            QTest::keyClicks(&body, QString::fromLatin1(cells[cell]));
        }
        // Leaves the last cell for the paragraph after the table; otherwise the closing words
        // would be typed behind "Vereinsheim".
        body.moveCursor(QTextCursor::End);
        QTest::keyClicks(&body, QStringLiteral("Bis bald!"));
        // The action is looked up by its object name, so that name has to match the editor's.
        window->findChild<QAction *>(QStringLiteral("ShowHeaderFooter"))->trigger();
        letter.band(richtext::Band::Header)->setPlainText(QStringLiteral("TV Musterstadt 1890 e.V."));
    }

    std::shared_ptr<clsTXDOKUMENTE_DATASOURCE> rows = std::make_shared<clsTXDOKUMENTE_DATASOURCE>();
    std::vector<clsTXDOKUMENTE_DATASOURCEItem *> all;
    richtext::Document letter;
    std::unique_ptr<texts::TextEditorWindow> window;

    // The letters printed in that many pieces, read back by poppler.
    void expectOwnPages(int pieces);
};

TEST_F(TypedLetter, EachMembersPageShowsTheirValuesInTheTypedText)
{
    // Also shows that the two Backspaces in SetUp took only blanks and no field.
    ASSERT_EQ(letter.fields().size(), 3u);
    for (size_t m = 0; m < std::size(recipients); ++m) {
        SCOPED_TRACE(recipients[m].last);
        window->showRow(int(m));
        const richtext::Pages pages(letter);
        // One page per member is what lets the PDF test equate page number and member.
        EXPECT_EQ(pages.count(), 1);
        EXPECT_EQ(linesOf(letter.body()).join(QLatin1Char('|')).toStdString(),
                  typedLetterText(recipients[m]).join(QLatin1Char('|')).toStdString());
    }
    // The fields now show the dictionary's placeholders instead of the values of Carla, the row
    // shown last.
    window->setMaskView(true);
    EXPECT_TRUE(letter.body().toPlainText().startsWith(QStringLiteral("Liebe(r) <<Vorname>> <<Name>>,")));
}

// In one piece, and in three pieces printed side by side and joined: the same pages in the members' order.
TEST_F(TypedLetter, ThePrintedLettersGiveEachMemberTheirOwnPage)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // A failed ASSERT in expectOwnPages leaves only that function, so the run with three pieces
    // still takes place.
    for (const int pieces : {1, 3}) {
        SCOPED_TRACE(pieces);
        expectOwnPages(pieces);
    }
}

void TypedLetter::expectOwnPages(int pieces)
{
    // A new folder for each call, so a run cannot read the PDF of the one before.
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("serienbrief.pdf"));
    QString error;
    ASSERT_TRUE(texts::printLettersToPdf(letter, all, typedDictionary, pdf, &error, pieces)) << error.toStdString();

    QProcess poppler;
    // The final "-" sends the text to standard output instead of a file.
    poppler.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
                  {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(poppler.waitForFinished(testtime::bound(30000)));
    // pdftotext ends each page with a form feed, so three pages split into four parts; the empty
    // last one is dropped before counting.
    QStringList pages = QString::fromUtf8(poppler.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    ASSERT_EQ(pages.size(), 3);
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        const QString &text = pages[page];
        EXPECT_TRUE(text.contains(QStringLiteral("TV Musterstadt 1890 e.V."))) << text.toStdString();
        EXPECT_TRUE(
            text.contains(QStringLiteral("Liebe(r) %1 %2,")
                              .arg(QLatin1String(recipients[page].first), QLatin1String(recipients[page].last))))
            << text.toStdString();
        EXPECT_TRUE(
            text.contains(QStringLiteral("Ihre Mitgliedsnummer ist %1.").arg(QLatin1String(recipients[page].number))));
        EXPECT_TRUE(text.contains(QStringLiteral("Vereinsheim")));
        // Checks both ways: page 1 must contain "Kunz" and neither "Berger" nor "Dorn", so values
        // carried over from another member's letter show up.
        for (int other = 0; other < 3; ++other)
            EXPECT_EQ(text.contains(QLatin1String(recipients[other].last)), other == page) << recipients[other].last;
    }
}

TEST_F(TypedLetter, TheStoredFileGivesTheTypedLetterBack)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("brief.txd"));
    // Stores the letter while the second member's values are in the fields, so the comparison
    // covers merged text and not just placeholders.
    window->showRow(1);
    ASSERT_TRUE(letter.save(path));
    richtext::Document read;
    ASSERT_TRUE(read.load(path));
    EXPECT_EQ(read.body().toPlainText(), letter.body().toPlainText());
    EXPECT_EQ(read.fields(), letter.fields());
    EXPECT_EQ(read.presentBands(), letter.presentBands());
    EXPECT_EQ(read.band(richtext::Band::Header)->toPlainText(), QStringLiteral("TV Musterstadt 1890 e.V."));
    EXPECT_EQ(read.page, letter.page);
    // Compares the whole stored form; the narrower checks above tell which part differs when this
    // one fails.
    EXPECT_EQ(read.serialized(), letter.serialized());
}

} // namespace
