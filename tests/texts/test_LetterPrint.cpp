// Letters printed once per member into one PDF, read back with poppler: one page per member with their name only,
// the header on every page, and the page's orientation.

#include "texts/LetterPrint.h"

#include "platform/RichTextPages.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"

#include "PopplerTools.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace {

using poppler::run;

TEST(MergedLettersPdf, EachMemberHasTheirOwnPageWithTheHeader)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    clsTXDOKUMENTE_DATASOURCE rows;
    std::vector<clsTXDOKUMENTE_DATASOURCEItem *> all;
    const QStringList names = {QStringLiteral("Meier"), QStringLiteral("Kunz"), QStringLiteral("Schulz")};
    for (const QString &name : names) {
        const auto row = rows.Add(pattern::StatusNew);
        row->setNAME1(name);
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
    letter.addBand(richtext::Band::Header).setPlainText(QStringLiteral("TV Musterstadt 1890"));
    letter.addBand(richtext::Band::Footer).setPlainText(QStringLiteral("Seite unten"));

    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("briefe.pdf"));
    QString error;
    ASSERT_TRUE(texts::printLettersToPdf(letter, all, dictionary, pdf, &error)) << error.toStdString();

    const QStringList pages = poppler::pageTexts(pdf);
    ASSERT_EQ(pages.size(), 3);
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(pages[page].contains(QStringLiteral("TV Musterstadt 1890")));
        EXPECT_TRUE(pages[page].contains(QStringLiteral("Seite unten")));
        EXPECT_TRUE(pages[page].contains(QStringLiteral("Hallo Vorname ") + names[page]));
        for (int other = 0; other < 3; ++other) {
            EXPECT_EQ(pages[page].contains(names[other]), page == other);
        }
    }
}

TEST(MergedLettersPdf, ALandscapePageIsPrintedLandscape)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    QTemporaryDir folder;
    for (const bool landscape : {false, true}) {
        SCOPED_TRACE(landscape);
        richtext::Document letter;
        if (landscape)
            letter.page = {16837, 11906, 1134, 1134, 1134, 1134};
        EXPECT_EQ(letter.page.landscape(), landscape);
        letter.body().setPlainText(QStringLiteral("Quer oder hoch"));
        const QString pdf = folder.filePath(QStringLiteral("seite.pdf"));
        ASSERT_TRUE(richtext::writePdf(letter, pdf));
        const QString info = run(QStringLiteral("pdfinfo"), {pdf});
        const QRegularExpressionMatch size =
            QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
        ASSERT_TRUE(size.hasMatch()) << info.toStdString();
        const double width = size.captured(1).toDouble(), height = size.captured(2).toDouble();
        EXPECT_NEAR(std::max(width, height), 842, 1);
        EXPECT_NEAR(std::min(width, height), 595, 1);
        EXPECT_EQ(width > height, landscape) << info.toStdString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")).match(info).hasMatch());
    }
}

} // namespace
