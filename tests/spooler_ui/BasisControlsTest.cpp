// The framed panel and the dockable frame: layout, caption, hosted control and events.

#include "QtPrinters.h"
#include "spooler/ui/basisBorder.h"
#include "spooler/ui/basisDockable.h"
#include "spooler/ui/Druckspooler.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

// Converts twips, 1440 to the inch, to pixels at the widget's own resolution, so the expected
// layout holds on any screen. At 96 dpi 60 twips are 4 pixels and 300 twips are 20.
int px(const QWidget &widget, double twips)
{
    return qRound(twips * widget.logicalDpiX() / 1440.0);
}

// The four edges are child widgets one pixel thick, found by object name. In a panel of 200 by 60
// the right one stands at x = 199 and the bottom one at y = 59, the last pixels inside.
TEST(BasisBorder, LinesFrameThePanelAndTheCaptionStaysCentred)
{
    basisBorder panel;
    panel.resize(200, 60);
    panel.show();
    auto *links = panel.findChild<QWidget *>(QStringLiteral("LineLeft"));
    auto *oben = panel.findChild<QWidget *>(QStringLiteral("LineTop"));
    auto *rechts = panel.findChild<QWidget *>(QStringLiteral("LineRight"));
    auto *unten = panel.findChild<QWidget *>(QStringLiteral("LineBottom"));
    ASSERT_TRUE(links && oben && rechts && unten);
    EXPECT_EQ(links->geometry(), QRect(0, 0, 1, 60));
    EXPECT_EQ(oben->geometry(), QRect(0, 0, 200, 1));
    EXPECT_EQ(rechts->geometry(), QRect(199, 0, 1, 60));
    EXPECT_EQ(unten->geometry(), QRect(0, 59, 200, 1));
    EXPECT_EQ(oben->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(unten->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));

    auto *beschriftung = panel.findChild<QLabel *>(QStringLiteral("lblBeschriftung"));
    panel.setCaption(QStringLiteral("Einstellungen"));
    EXPECT_EQ(beschriftung->text(), QStringLiteral("Einstellungen"));
    EXPECT_EQ(beschriftung->y(), (60 - beschriftung->height()) / 2);
    // A resize has to lay out everything again: the label takes the full new width and is centred
    // in the new height, and the right edge moves to 299.
    panel.resize(300, 100);
    EXPECT_EQ(beschriftung->y(), (100 - beschriftung->height()) / 2);
    EXPECT_EQ(beschriftung->width(), 300);
    EXPECT_EQ(rechts->geometry(), QRect(299, 0, 1, 100));
}

// These properties are only kept and handed back. Enabled starts as false, unlike isEnabled of a
// plain Qt widget, so the two must not be taken for each other.
TEST(BasisBorder, StoredPropertiesChangeNothingOnTheScreen)
{
    basisBorder panel;
    EXPECT_FALSE(panel.Enabled());
    EXPECT_EQ(panel.BackStyle(), 0);
    panel.setEnabled(true);
    panel.setBorderStyle(1);
    QFont font(QStringLiteral("Tahoma"));
    panel.setFont(font);
    EXPECT_TRUE(panel.Enabled());
    EXPECT_EQ(panel.BorderStyle(), 1);
    EXPECT_EQ(panel.Font().family(), QStringLiteral("Tahoma"));
    panel.setAlignment(2);
    EXPECT_EQ(panel.Alignment(), 2);
    panel.setForeColor(Qt::red);
    panel.setBackColor(Qt::blue);
    EXPECT_EQ(panel.ForeColor(), QColor(Qt::red));
    EXPECT_EQ(panel.BackColor(), QColor(Qt::blue));
    panel.Refresh();
}

// At 96 dpi the container starts at (4, 20), below the title, and measures 400 - 8 = 392 by 300 -
// 24 = 276.
TEST(BasisDockable, LaysOutFrameTitleAndContainerWithoutAHostedControl)
{
    basisDockable frame;
    frame.setCaption(QStringLiteral("Auswahl"));
    // The spy has to exist before the resize. Qt may hold back the resize event of a hidden widget
    // until it is shown and may send more than one, so at least one signal is asked for, not
    // exactly one.
    QSignalSpy resized(&frame, &basisDockable::Resized);
    frame.resize(400, 300);
    frame.show();
    EXPECT_GE(resized.count(), 1);
    QWidget *container = frame.MyContainer();
    EXPECT_EQ(container->objectName(), QStringLiteral("MyContainer"));
    EXPECT_EQ(container->pos(), QPoint(px(frame, 60), px(frame, 300)));
    EXPECT_EQ(container->width(), 400 - 2 * px(frame, 60));
    EXPECT_EQ(container->height(), 300 - (px(frame, 300) + px(frame, 60)));
    auto *titel = frame.findChild<QLabel *>(QStringLiteral("lblCaption"));
    EXPECT_EQ(titel->text(), QStringLiteral("Auswahl"));
    EXPECT_EQ(titel->width(), 400 - 2 * px(frame, 60));
    EXPECT_EQ(titel->palette().color(QPalette::Window), QColor(81, 107, 147));
    auto *schliessen = frame.findChild<QLabel *>(QStringLiteral("X"));
    // The close image's position is mapped to the frame because a child's x counts from its own
    // parent, which need not be the frame.
    EXPECT_EQ(schliessen->mapTo(&frame, QPoint()).x() + schliessen->width(), 400 - px(frame, 60));
    EXPECT_EQ(frame.CurObject(), nullptr);
}

// Qt deletes the children of a destroyed widget, and the control sits in the container. The frame
// must therefore let go of it before it dies; the QPointer would turn null if it did not, and the
// host then deletes the control itself.
TEST(BasisDockable, AHostedControlIsFittedAndStaysTheHosts)
{
    QPointer<QWidget> inhalt;
    {
        basisDockable frame;
        frame.resize(400, 300);
        frame.show();
        inhalt = new QWidget(frame.MyContainer());
        frame.setCurObject(inhalt);
        // When it is set, the control gets the height below the title, 280 at 96 dpi; from the
        // next resize on it has exactly the container's size.
        EXPECT_EQ(inhalt->geometry(), QRect(0, 0, 400 - (px(frame, 60) + px(frame, 60)), 300 - px(frame, 300)));
        frame.resize(500, 350);
        EXPECT_EQ(inhalt->size(), frame.MyContainer()->size());
    }
    ASSERT_FALSE(inhalt.isNull());
    delete inhalt.data();
}

// Title and close image are labels, which have no click signal of their own, so the frame has to
// turn their mouse events into its signals, one for each click or double click.
TEST(BasisDockable, CloseImageAndTitleRaiseTheirEvents)
{
    basisDockable frame;
    frame.resize(300, 200);
    frame.show();
    QSignalSpy close(&frame, &basisDockable::CloseClick);
    QSignalSpy doppel(&frame, &basisDockable::DblClick);
    auto *schliessen = frame.findChild<QLabel *>(QStringLiteral("X"));
    QTest::mouseClick(schliessen, Qt::LeftButton);
    EXPECT_EQ(close.count(), 1);
    QTest::mouseDClick(frame.findChild<QLabel *>(QStringLiteral("lblCaption")), Qt::LeftButton);
    EXPECT_EQ(doppel.count(), 1);

    // The preview's frame has no close image.
    frame.setShowClose(false);
    // isHidden tells that the label itself was hidden, whether or not its parents are on the
    // screen.
    EXPECT_TRUE(schliessen->isHidden());
}

// The picture ignores a new size from its host: a resize to 200 by 200 leaves it as large as it
// was when first shown.
TEST(DruckspoolerBild, ThePrinterPictureKeepsItsSize)
{
    ::Druckspooler bild;
    bild.show();
    const QSize groesse = bild.size();
    EXPECT_FALSE(bild.pixmap().isNull());
    bild.resize(200, 200);
    EXPECT_EQ(bild.size(), groesse);
}

} // namespace
