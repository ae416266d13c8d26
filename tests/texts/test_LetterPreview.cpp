// The letter's print preview: paging, zooming and the two-page view, which never runs past the last page.

#include "texts/LetterPreview.h"

#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace {

// A letter of `pages` pages, a page break before each further page.
void fillPages(richtext::Document &letter, int pages)
{
    QTextCursor cursor(&letter.body());
    for (int page = 1; page <= pages; ++page) {
        if (page > 1) {
            QTextBlockFormat breakBefore;
            breakBefore.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.insertBlock(breakBefore);
        }
        cursor.insertText(QStringLiteral("Seite %1").arg(page));
    }
}

bool enabled(const QDialog &preview, const char *name)
{
    const auto *b = preview.findChild<QPushButton *>(QString::fromLatin1(name));
    return b && b->isEnabled();
}

TEST(TextEditorPreview, PagesAndZoomFollowTheButtons)
{
    richtext::Document letter;
    fillPages(letter, 3);
    texts::LetterPreview preview(letter);
    ASSERT_EQ(preview.pageCount(), 3);
    EXPECT_EQ(preview.zoomMode(), 2);
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Druckvorschau [100 %]"));
    EXPECT_EQ(preview.findChild<QLabel *>(QStringLiteral("lblPage"))->text(), QStringLiteral("Seite 1 von 3"));
    EXPECT_TRUE(enabled(preview, "btnNext"));
    EXPECT_FALSE(enabled(preview, "btnPrevious"));
    EXPECT_FALSE(enabled(preview, "btnPages"));
    EXPECT_FALSE(enabled(preview, "btnPrint"));

    preview.findChild<QPushButton *>(QStringLiteral("btnNext"))->click();
    preview.findChild<QPushButton *>(QStringLiteral("btnNext"))->click();
    EXPECT_EQ(preview.currentPage(), 3);
    EXPECT_FALSE(enabled(preview, "btnNext"));
    preview.findChild<QPushButton *>(QStringLiteral("btnZoomIn"))->click();
    preview.findChild<QPushButton *>(QStringLiteral("btnZoomIn"))->click();
    EXPECT_EQ(preview.zoomMode(), 4);
    EXPECT_FALSE(enabled(preview, "btnZoomIn"));
    preview.SetZoomMode(7);
    EXPECT_EQ(preview.zoomMode(), 4);
    preview.SetZoomMode(0);
    EXPECT_TRUE(enabled(preview, "btnPages"));
    EXPECT_FALSE(enabled(preview, "btnZoomOut"));
}

TEST(TextEditorPreview, TwoPagesNeverRunPastTheLastPage)
{
    struct Case
    {
        int pages, current, first, second;
    };
    for (const Case c : {Case{3, 3, 2, 3}, Case{3, 1, 1, 2}, Case{2, 2, 1, 2}}) {
        SCOPED_TRACE(c.pages * 10 + c.current);
        richtext::Document letter;
        fillPages(letter, c.pages);
        texts::LetterPreview preview(letter);
        for (int i = 1; i < c.current; ++i)
            preview.next();
        preview.SetZoomMode(0);
        preview.toggleTwoPages();
        ASSERT_TRUE(preview.twoPages());
        EXPECT_EQ(preview.shownPages(), std::make_pair(c.first, c.second));
    }
}

} // namespace
