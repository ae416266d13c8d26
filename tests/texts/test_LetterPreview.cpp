// The letter's print preview: paging, zooming by the buttons and by clicks on the pages, and the two-page view,
// which never runs past the last page.

#include "texts/LetterPreview.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A letter of `pages` pages, a page break before each further page.
void fillPages(richtext::Document &letter, int pages)
{
    QTextCursor cursor(&letter.body());
    for (int page = 1; page <= pages; ++page) {
        if (page > 1) {
            // The break belongs to the new block, not to the end of the page before. The first
            // page uses the block an empty document already has, so three pages take two breaks.
            QTextBlockFormat breakBefore;
            breakBefore.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.insertBlock(breakBefore);
        }
        cursor.insertText(QStringLiteral("Seite %1").arg(page));
    }
}

// A name that finds no button gives false, just as a disabled button does, so a true result also
// proves the name.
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
    // Zoom mode 2 is 100 %; 0 is the fitted page, 1 is 75 % and 4 is the upper end.
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Druckvorschau [100 %]"));
    EXPECT_EQ(preview.findChild<QLabel *>(QStringLiteral("lblPage"))->text(), QStringLiteral("Seite 1 von 3"));
    EXPECT_TRUE(enabled(preview, "btnNext"));
    EXPECT_FALSE(enabled(preview, "btnPrevious"));
    // Two pages can be chosen at the fitted zoom, mode 0, and not at 100 %.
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
    // 7 lies past the upper end and must leave mode 4 in place.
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
    // On the last page of three there is no page 4 to put beside it, so the pair moves back to 2
    // and 3; from page 1 it is 1 and 2.
    for (const Case c : {Case{3, 3, 2, 3}, Case{3, 1, 1, 2}, Case{2, 2, 1, 2}}) {
        SCOPED_TRACE(c.pages * 10 + c.current);
        richtext::Document letter;
        fillPages(letter, c.pages);
        texts::LetterPreview preview(letter);
        // The preview opens on page 1, so page 3 takes two steps.
        for (int i = 1; i < c.current; ++i)
            preview.next();
        // The fitted zoom comes first, since a larger zoom shows a single page.
        preview.SetZoomMode(0);
        preview.toggleTwoPages();
        ASSERT_TRUE(preview.twoPages());
        EXPECT_EQ(preview.shownPages(), std::make_pair(c.first, c.second));
    }
}

// A click on the page zooms in up to 100 %, with Shift out down to the fitted page; a click on the second of two
// pages shows that page at 75 %. The two-page button says what it does next.
TEST(TextEditorPreview, ClicksOnThePagesZoomAndTheTwoPageButtonSaysWhatItDoes)
{
    richtext::Document letter;
    fillPages(letter, 3);
    texts::LetterPreview preview(letter);
    preview.resize(900, 700);
    preview.show();
    auto *area = preview.findChild<QWidget *>(QStringLiteral("picMain"));
    auto *pagesButton = preview.findChild<QPushButton *>(QStringLiteral("btnPages"));
    ASSERT_NE(area, nullptr);
    const auto click = [&](int sheet, Qt::KeyboardModifiers modifiers) {
        // Asked anew for each click, because zoom and page change the areas. The centre is passed
        // on as a point within picMain, so the areas have to be in that widget's coordinates.
        const auto [first, second] = preview.pageAreas();
        const QRect where = sheet == 0 ? first : second;
        // A failed ASSERT leaves just this lambda; the step's own checks still run.
        ASSERT_FALSE(where.isEmpty()) << "sheet " << sheet;
        QTest::mouseClick(area, Qt::LeftButton, modifiers, where.center());
    };
    struct Step
    {
        const char *what;
        std::function<void()> act;
        // second is 0 when one page is shown.
        int zoom, current, first, second;
        const char *button;
    };
    // Each step starts from the state the one before left, so none can be moved or dropped alone.
    // Clicking the second page goes to page 2 at 75 %, where one page is shown, but the two-page
    // choice stays on: the button still says "Eine Seite", and back at the fitted zoom pages 2 and
    // 3 appear.
    const std::vector<Step> steps = {
        {"opened at 100 %", [] {}, 2, 1, 1, 0, "Zwei Seiten"},
        {"no further in by a click", [&] { click(0, Qt::NoModifier); }, 2, 1, 1, 0, "Zwei Seiten"},
        {"Shift and click: 75 %", [&] { click(0, Qt::ShiftModifier); }, 1, 1, 1, 0, "Zwei Seiten"},
        {"Shift and click: fitted", [&] { click(0, Qt::ShiftModifier); }, 0, 1, 1, 0, "Zwei Seiten"},
        {"no further out", [&] { click(0, Qt::ShiftModifier); }, 0, 1, 1, 0, "Zwei Seiten"},
        {"a click: 75 %", [&] { click(0, Qt::NoModifier); }, 1, 1, 1, 0, "Zwei Seiten"},
        {"fitted again", [&] { preview.SetZoomMode(0); }, 0, 1, 1, 0, "Zwei Seiten"},
        {"two pages", [&] { pagesButton->click(); }, 0, 1, 1, 2, "Eine Seite"},
        {"Shift on the second page: nothing", [&] { click(1, Qt::ShiftModifier); }, 0, 1, 1, 2, "Eine Seite"},
        {"the second page at 75 %", [&] { click(1, Qt::NoModifier); }, 1, 2, 2, 0, "Eine Seite"},
        {"fitted: two pages from there", [&] { preview.SetZoomMode(0); }, 0, 2, 2, 3, "Eine Seite"},
        {"one page", [&] { pagesButton->click(); }, 0, 2, 2, 0, "Zwei Seiten"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(preview.zoomMode(), step.zoom);
        EXPECT_EQ(preview.currentPage(), step.current);
        EXPECT_EQ(preview.shownPages(), std::make_pair(step.first, step.second));
        EXPECT_EQ(pagesButton->text().toStdString(), step.button);
    }
}

} // namespace
