// Letters printed once per member into one PDF, read back with poppler: one page per member with their name only,
// the header on every page, a statement merged deeper than a stored letter takes printed in pieces, and the page's
// orientation.

#include "texts/LetterPrint.h"

#include "platform/RichTextLimits.h"
#include "platform/RichTextPages.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"
#include "tavoro/texts/PackedList.h"

#include "LinkAtTheName.h"
#include "PopplerTools.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextTable>

#include <gtest/gtest.h>

namespace {

using poppler::run;

TEST(MergedLettersPdf, EachMemberHasTheirOwnPageWithTheHeader)
{
    // The PDF is read back with an outside tool; without it the test is skipped, not failed.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    clsTXDOKUMENTE_DATASOURCE rows;
    std::vector<clsTXDOKUMENTE_DATASOURCEItem *> all;
    const QStringList names = {QStringLiteral("Meier"), QStringLiteral("Kunz"), QStringLiteral("Schulz")};
    for (const QString &name : names) {
        const auto row = rows.Add(pattern::StatusNew);
        row->setNAME1(name);
        // The first name is the same for all three, so the last name alone tells the letters
        // apart.
        row->setVORNAME(QStringLiteral("Vorname"));
        all.push_back(row.get());
    }
    const std::vector<texts::MergeEntry> dictionary = {
        {QStringLiteral("NAME1"), QStringLiteral("<<NAME>>"), QStringLiteral("NAME1"), 0},
        {QStringLiteral("VORNAME"), QStringLiteral("<<VORNAME>>"), QStringLiteral("VORNAME"), 0}};
    richtext::Document letter;
    QTextCursor cursor(&letter.body());
    cursor.insertText(QStringLiteral("Hallo "));
    letter.insertField(cursor, QStringLiteral("VORNAME"), QStringLiteral("<<VORNAME>>"));
    cursor.insertText(QStringLiteral(" "));
    letter.insertField(cursor, QStringLiteral("NAME1"), QStringLiteral("<<NAME>>"));
    cursor.insertText(QStringLiteral(", die Versammlung ist am Freitag."));
    // Header and footer hold no fields, so they have to come out alike on each page.
    letter.addBand(richtext::Band::Header).setPlainText(QStringLiteral("TV Musterstadt 1890"));
    letter.addBand(richtext::Band::Footer).setPlainText(QStringLiteral("Seite unten"));

    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("briefe.pdf"));
    QString error;
    ASSERT_TRUE(texts::printLettersToPdf(letter, all, dictionary, pdf, &error)) << error.toStdString();

    const QStringList pages = poppler::pageTexts(pdf);
    // The count also shows that no empty page was added between or behind the letters.
    ASSERT_EQ(pages.size(), 3);
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(pages[page].contains(QStringLiteral("TV Musterstadt 1890")));
        EXPECT_TRUE(pages[page].contains(QStringLiteral("Seite unten")));
        // The pages follow the order of the members handed over, so page 0 is Meier's.
        EXPECT_TRUE(pages[page].contains(QStringLiteral("Hallo Vorname ") + names[page]));
        for (int other = 0; other < 3; ++other) {
            EXPECT_EQ(pages[page].contains(names[other]), page == other);
        }
    }
}

// The letters' PDF is written at the name the user typed, which may be a link put there by anyone who may write the
// folder: printed whole or in pieces joined, it replaces the link and leaves what the link points to as it was.
TEST(MergedLettersPdf, ALinkAtTheNameItWritesIsReplacedAndWhatItPointsToStaysAsItWas)
{
    if (!poppler::installed("pdftotext") || !poppler::installed("pdfunite"))
        GTEST_SKIP() << "pdftotext and pdfunite (poppler-utils) are not installed";
    clsTXDOKUMENTE_DATASOURCE rows;
    std::vector<clsTXDOKUMENTE_DATASOURCEItem *> all;
    for (const QString &name : {QStringLiteral("Meier"), QStringLiteral("Kunz")}) {
        const auto row = rows.Add(pattern::StatusNew);
        row->setNAME1(name);
        all.push_back(row.get());
    }
    const std::vector<texts::MergeEntry> dictionary = {
        {QStringLiteral("NAME1"), QStringLiteral("<<NAME>>"), QStringLiteral("NAME1"), 0}};
    richtext::Document letter;
    QTextCursor cursor(&letter.body());
    cursor.insertText(QStringLiteral("Hallo "));
    letter.insertField(cursor, QStringLiteral("NAME1"), QStringLiteral("<<NAME>>"));
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("Liste.pdf"));
    const auto printedIn = [&](int pieces) {
        // The writer is described by a name, the path it writes, the printing itself and a check
        // of the printed file. pieces is captured by copy because it is a parameter of printedIn
        // and gone when the writer runs; the rest is taken by reference and lives to the end of
        // the test.
        return testfiles::WriterAtALinkedName{
            "the letters printed to PDF in " + std::to_string(pieces) + " pieces", [&] { return pdf; },
            [&, pieces] {
                QString error;
                EXPECT_TRUE(texts::printLettersToPdf(letter, all, dictionary, pdf, &error, pieces))
                    << error.toStdString();
            },
            [](const QString &printed) { EXPECT_EQ(poppler::pageTexts(printed).size(), 2); }};
    };
    // With one piece the PDF is written whole, with two it is joined from parts; both ways have to
    // end with two pages, one per member.
    testfiles::expectEveryLinkReplaced({printedIn(1), printedIn(2)});
}

// A statement merged in front of its field in the deepest table a letter takes stands deeper than a stored letter
// may: the copies of the merged letter that printing in pieces makes take it all the same, and each member gets
// their own statement.
TEST(MergedLettersPdf, AStatementMergedDeeperThanAStoredLetterTakesIsPrintedInPieces)
{
    // pdfunite joins PDFs, which printing in pieces needs; pdftotext reads the result.
    if (!poppler::installed("pdftotext") || !poppler::installed("pdfunite"))
        GTEST_SKIP() << "pdftotext and pdfunite (poppler-utils) are not installed";
    clsTXDOKUMENTE_DATASOURCE rows;
    std::vector<clsTXDOKUMENTE_DATASOURCEItem *> all;
    const QStringList names = {QStringLiteral("Meier"), QStringLiteral("Kunz"), QStringLiteral("Schulz"),
                               QStringLiteral("Dorn")};
    for (const QString &name : names) {
        const auto row = rows.Add(pattern::StatusNew);
        row->setNAME1(name);
        // The booking text carries the member's name, as in "Beitrag Meier", and so marks whose
        // statement a page holds.
        row->setKontoauszug(
            textlib::packRows({{QStringLiteral("1001"), name, QStringLiteral("10.02.2026"),
                                QStringLiteral("Beitrag ") + name, QStringLiteral("12,50"), QStringLiteral("0")}}));
        all.push_back(row.get());
    }
    // The statement is the one field of this letter, so the members' names reach the page through
    // its table alone.
    const std::vector<texts::MergeEntry> dictionary = {
        {QStringLiteral("KONTOAUSZUG"), QStringLiteral("<<KONTOAUSZUG>>"), QStringLiteral("KONTOAUSZUG"), 0}};
    richtext::Document letter;
    QTextCursor cursor(&letter.body());
    // Each round puts a table of one cell into the cell of the round before and moves the cursor
    // in, so the field ends up exactly Depth tables deep.
    for (int level = 0; level < richtext::limits::Depth; ++level)
        cursor = cursor.insertTable(1, 1)->cellAt(0, 0).firstCursorPosition();
    cursor.insertText(QStringLiteral("Ihr Konto: "));
    letter.insertField(cursor, QStringLiteral("KONTOAUSZUG"), QStringLiteral("<<KONTOAUSZUG>>"));
    // The unmerged letter can still be stored: the level too many comes from the merge and not
    // from the letter as written.
    ASSERT_EQ(letter.storeRefusal(), QString());

    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("auszuege.pdf"));
    QString error;
    ASSERT_TRUE(texts::printLettersToPdf(letter, all, dictionary, pdf, &error, 2)) << error.toStdString();
    // Printing merges into the letter it is given and leaves the last member's statement there,
    // deeper than the limit. Whoever uses the letter afterwards finds it merged.
    EXPECT_GT(richtext::extentOf(letter).depth, richtext::limits::Depth) << "the last member's statement is shown";
    const QStringList pages = poppler::pageTexts(pdf);
    ASSERT_EQ(pages.size(), names.size());
    // Sixteen checks: with four members each statement has to be on its own page and missing from
    // the other three.
    for (int page = 0; page < pages.size(); ++page)
        for (int other = 0; other < names.size(); ++other)
            EXPECT_EQ(pages[page].contains(QStringLiteral("Beitrag ") + names[other]), page == other)
                << page << pages[page].toStdString();
}

TEST(MergedLettersPdf, ALandscapePageIsPrintedLandscape)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    QTemporaryDir folder;
    for (const bool landscape : {false, true}) {
        SCOPED_TRACE(landscape);
        richtext::Document letter;
        // Width comes first, then height. Divided by 20, they give 841.85 and 595.3, the sizes in
        // points checked below. The upright round keeps the page a new letter has, which is
        // expected to have the same two sides the other way round.
        if (landscape)
            letter.page = {16837, 11906, 1134, 1134, 1134, 1134};
        EXPECT_EQ(letter.page.landscape(), landscape);
        letter.body().setPlainText(QStringLiteral("Quer oder hoch"));
        // Both rounds write the same name, so the second PDF replaces the first.
        const QString pdf = folder.filePath(QStringLiteral("seite.pdf"));
        ASSERT_TRUE(richtext::writePdf(letter, pdf));
        const QString info = run(QStringLiteral("pdfinfo"), {pdf});
        // pdfinfo gives the width before the height, both in points.
        const QRegularExpressionMatch size =
            QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
        ASSERT_TRUE(size.hasMatch()) << info.toStdString();
        const double width = size.captured(1).toDouble(), height = size.captured(2).toDouble();
        // The longer and the shorter side are compared apart from the orientation, so a wrong
        // paper size and a page not turned fail in different checks.
        EXPECT_NEAR(std::max(width, height), 842, 1);
        EXPECT_NEAR(std::min(width, height), 595, 1);
        EXPECT_EQ(width > height, landscape) << info.toStdString();
        // The line end behind the 1 keeps a count such as 10 from matching.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")).match(info).hasMatch());
    }
}

} // namespace
