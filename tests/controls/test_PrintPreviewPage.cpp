// The print preview page: sheet sizes, layout, the print zoom rule and what reaches the text control.
#include "controls/basisPage.h"
#include "controls/basisTextboxMetrics.h"
#include "platform/clsError.h"
#include "platform/clsErrors.h"
#include "platform/RichTextPage.h"
#include "tavoro/core/basAllgemein.h"

#include <gtest/gtest.h>
#include <QPainter>

using controls::basisPage;

namespace {

// A text control with pages of a given size that fills a 10 x 10 pixel corner of the page it prints.
class FakeTextControl : public platform::RichTextPage
{
public:
    FakeTextControl(int width, int height) : width(width), height(height) {}
    int PageWidth() const override { return width; }
    int PageHeight() const override { return height; }
    int PageCount() const override { return 3; }
    // Only notes the value. Comparing the whole list later checks the number of calls as well as
    // the zoom.
    void setPrintZoom(int percent) override { zooms.push_back(percent); }
    bool PrintPage(QPainter &painter, int page) override
    {
        // Noted before the range is checked, so a request for a page that does not exist would
        // show too.
        printed.push_back(page);
        // The black corner makes printing visible in a grabbed image: the pixel at (5, 5) is black
        // if the control has drawn and white if the page was left blank.
        painter.fillRect(0, 0, 10, 10, Qt::black);
        return page >= 1 && page <= PageCount();
    }

    int width;
    int height;
    std::vector<int> zooms;
    std::vector<int> printed;
};

// A4 in twips, 1440 to the inch: 210 mm are 11906 and 297 mm are 16838.
constexpr int a4Width = 11906;
constexpr int a4Height = 16838;

// Finds the inner page by its object name; the result is null if that name changes.
QWidget *pagePart(basisPage &page)
{
    return page.findChild<QWidget *>("picPage");
}

// grab() paints the widget into an image without showing it. The call itself therefore makes the
// page paint, and so print.
QColor pagePixel(basisPage &page, QPoint at)
{
    return page.grab().toImage().pixelColor(at);
}

struct SheetCase
{
    qint16 pageSize;
    qint16 orientation;
    qint16 zoom;
    QSize twips;
};

class SheetSizes : public ::testing::TestWithParam<SheetCase>
{
};

// The values are set first and Resize comes last, because the setters alone do not change the
// sheet.
TEST_P(SheetSizes, FollowSizeOrientationAndZoom)
{
    const SheetCase c = GetParam();
    basisPage page;
    page.setPageSize(c.pageSize);
    page.setOrientation(c.orientation);
    page.setZoom(c.zoom);
    page.Resize();
    EXPECT_EQ(page.SheetTwips(), c.twips);
    EXPECT_EQ(page.size(), QSize(controls::px(c.twips.width()), controls::px(c.twips.height())));
}

// Size 0 at 30 percent: 11907 * 0.3 = 3572 and 16840 * 0.3 = 5052, rounded. Any orientation other
// than 0, such as -1 or 7, swaps width and height. Sizes other than 0 and 1 give an empty sheet in
// either orientation.
INSTANTIATE_TEST_SUITE_P(Cases, SheetSizes,
                         ::testing::Values(SheetCase{0, 0, 30, {3572, 5052}}, SheetCase{0, 1, 30, {5052, 3572}},
                                           SheetCase{0, -1, 30, {5052, 3572}}, SheetCase{1, 0, 30, {2518, 3572}},
                                           SheetCase{1, 7, 30, {3572, 2518}}, SheetCase{0, 0, 100, {11907, 16840}},
                                           SheetCase{2, 0, 30, {0, 0}}, SheetCase{-1, 1, 30, {0, 0}}));

TEST(PrintPreviewPage, StartsAsAnUprightA4SheetAtThirtyPercent)
{
    // No Resize follows, so the constructor must already have laid out the default sheet.
    basisPage page;
    EXPECT_EQ(page.Orientation(), 0);
    EXPECT_EQ(page.PageSize(), 0);
    EXPECT_EQ(page.zoom(), 30);
    EXPECT_EQ(page.SheetTwips(), QSize(3572, 5052));
    EXPECT_EQ(page.size(), QSize(controls::px(3572), controls::px(5052)));
}

TEST(PrintPreviewPage, NewValuesTakeEffectWithResize)
{
    basisPage page;
    const QSize before = page.size();
    page.setZoom(60);
    EXPECT_EQ(page.size(), before);
    page.Resize();
    // At 60 percent: 11907 * 0.6 = 7144 and 16840 * 0.6 = 10104, rounded.
    EXPECT_EQ(page.size(), QSize(controls::px(7144), controls::px(10104)));
}

TEST(PrintPreviewPage, TheShadowShowsRightOfAndBelowThePage)
{
    basisPage page;
    QWidget *sheet = pagePart(page);
    QWidget *shadow = page.findChild<QWidget *>("shpSchatten");
    ASSERT_TRUE(sheet && shadow);
    // The page is 30 twips smaller than the sheet each way, and the shadow starts 30 twips in and
    // ends at the sheet's corner. Only a strip on the right and one below stay uncovered by the
    // page.
    EXPECT_EQ(sheet->geometry(), QRect(0, 0, controls::px(3572 - 30), controls::px(5052 - 30)));
    EXPECT_EQ(shadow->geometry().topLeft(), QPoint(controls::px(30), controls::px(30)));
    EXPECT_EQ(shadow->geometry().bottomRight(), page.rect().bottomRight());

    const QImage shot = page.grab().toImage();
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_NE(shot.pixelColor(page.width() - 1, page.height() - 1), QColor(Qt::white));
}

TEST(PrintPreviewPage, APageOfNoSizeIsLaidOutEmpty)
{
    basisPage page;
    page.setPageSize(5);
    page.Resize();
    EXPECT_EQ(page.size(), QSize(0, 0));
    // Taking the 30 twips for the shadow from a sheet of 0 would give a negative size, so the page
    // has to stop at 0.
    EXPECT_EQ(pagePart(page)->size(), QSize(0, 0));
}

struct ZoomCase
{
    const char *name;
    qint16 pageZoom;
    int documentWidth;
    int documentHeight;
    // Empty when the page must stay blank.
    std::optional<int> printZoom;
};

class PrintZoomRule : public ::testing::TestWithParam<ZoomCase>
{
};

TEST_P(PrintZoomRule, FitsTheDocumentPageOrLeavesThePageBlank)
{
    const ZoomCase c = GetParam();
    basisPage page;
    page.setZoom(c.pageZoom);
    page.Resize();
    FakeTextControl text(c.documentWidth, c.documentHeight);
    page.ShowPreview(&text, 2);
    // The zoom is known as soon as ShowPreview returns, before anything is painted.
    EXPECT_EQ(page.PrintZoom(), c.printZoom) << c.name;

    // Painting is what prints. The lists below are filled by this call, and one paint must set the
    // zoom once and print page 2 once.
    pagePart(page)->grab();
    if (c.printZoom) {
        EXPECT_EQ(text.zooms, std::vector<int>{*c.printZoom}) << c.name;
        EXPECT_EQ(text.printed, std::vector<int>{2}) << c.name;
    } else {
        EXPECT_TRUE(text.printed.empty()) << c.name;
    }
}

// The zoom is the smaller of the height and width figures, rounded to whole percent, so 29.8 and
// 29.7 both give 30. The limit of 10 looks at the width figure alone: 3542*100/35420 is 10 and
// draws, 3542*100/39355 is 9 and does not, while a height figure of 5 is used.
INSTANTIATE_TEST_SUITE_P(Cases, PrintZoomRule,
                         ::testing::Values(
                             // page 3542 x 5022 twips: 5022*100/16838 = 29.8 and 3542*100/11906 = 29.7
                             ZoomCase{"A4 on A4", 30, a4Width, a4Height, 30},
                             // across document: height rule 42, width rule 21
                             ZoomCase{"across on upright", 30, a4Height, a4Width, 21},
                             // page 208 x 307 twips: both rules give 2, the width rule is below 10
                             ZoomCase{"too small", 2, a4Width, a4Height, std::nullopt},
                             // height rule 5 is the smaller one and applies although it is below 10
                             ZoomCase{"very tall document", 30, a4Width, 100000, 5},
                             // exactly 10 by width still draws
                             ZoomCase{"width rule at ten", 30, 35420, 10000, 10},
                             ZoomCase{"width rule at nine", 30, 39355, 10000, std::nullopt}));

TEST(PrintPreviewPage, WithoutTextControlThePageStaysBlank)
{
    basisPage page;
    FakeTextControl text(a4Width, a4Height);
    page.ShowPreview(&text, 1);
    // The black pixel proves that the control was printing, so the white one below is due to its
    // removal.
    EXPECT_EQ(pagePixel(page, {5, 5}), QColor(Qt::black));

    page.ShowPreview(nullptr, 1);
    EXPECT_FALSE(page.PrintZoom());
    EXPECT_EQ(pagePixel(page, {5, 5}), QColor(Qt::white));
}

TEST(PrintPreviewPage, ATextControlWithoutPageSizeIsReportedNotDivided)
{
    clsErrors errors;
    // The page reports to this local list. The pointer has to be taken back before the assertions,
    // because a failing one leaves the test and would leave a pointer to a destroyed object.
    basAllgemein::setErrors(&errors);
    basisPage page;
    FakeTextControl text(a4Width, 0);
    page.ShowPreview(&text, 1);
    // Painted while the list is still installed, so errors raised during painting are caught as
    // well.
    const QColor pixel = pagePixel(page, {5, 5});
    basAllgemein::setErrors(nullptr);

    EXPECT_EQ(pixel, QColor(Qt::white));
    EXPECT_TRUE(text.printed.empty());
    // At least one, since more than one step may work out the zoom and report it again.
    ASSERT_GE(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->NR, 11);
    EXPECT_EQ(errors.Item(1)->DescriptionOriginal, "Division durch Null");
    EXPECT_EQ(errors.Item(1)->Objekt, "basisPage");
    EXPECT_EQ(errors.Item(1)->Routine, "XF_CalculatePrintZoom");
}

TEST(PrintPreviewPage, ResizeStretchesTheDrawingSurfaceOntoThePage)
{
    basisPage page;
    // Page() hands out the image itself, so the test can replace it and draw on it. Neither
    // reaches the screen before Resize.
    page.Page() = QImage(4, 4, QImage::Format_RGB32);
    page.Page().fill(Qt::red);
    EXPECT_EQ(pagePixel(page, {5, 5}), QColor(Qt::white));

    page.Resize();
    const QImage shot = page.grab().toImage();
    // The image is only 4 pixels wide, so (5, 5) lies outside it unless it was stretched. The
    // second point, near the far corner, shows that it fills the page.
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(pagePart(page)->width() - 3, pagePart(page)->height() - 3), QColor(Qt::red));
}

} // namespace
