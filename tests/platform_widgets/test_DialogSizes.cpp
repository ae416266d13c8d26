// A dialog opens no smaller than its layout asks for, within the screen: a size written into its code or Qt's rule
// of two thirds of the screen never squeezes its fields. And it opens over its window, also when it had to grow.
#include "platform/DialogSizes.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Fills the dialog with `lines` labels of a long text each.
void fillWithLongLabels(QDialog &dialog, int lines)
{
    auto *layout = new QVBoxLayout(&dialog);
    for (int i = 0; i < lines; ++i)
        layout->addWidget(
            new QLabel(QStringLiteral("Eine recht lange Beschriftung eines Feldes Nummer %1").arg(i), &dialog));
}

// A dialog of `lines` labels of a long text each, resized to what its code says before it is shown.
struct Probe
{
    QDialog dialog;
    explicit Probe(int lines, QSize written)
    {
        fillWithLongLabels(dialog, lines);
        if (written.isValid())
            dialog.resize(written);
        dialog.show();
        QApplication::processEvents();
    }
};

TEST(DialogSizes, ADialogOpensAtLeastAtItsLayoutsSizeWithinTheScreen)
{
    const QSize screen = QApplication::primaryScreen()->availableGeometry().size();
    struct Case
    {
        const char *what;
        int lines;
        QSize written;
    };
    for (const Case &c : {Case{"written too small", 3, QSize(120, 40)}, Case{"never resized", 3, QSize()},
                          Case{"taller than two thirds of the screen", screen.height() / 25, QSize()}}) {
        Probe probe(c.lines, c.written);
        const QSize wanted = probe.dialog.sizeHint().boundedTo(screen);
        EXPECT_GE(probe.dialog.width(), wanted.width()) << c.what;
        EXPECT_GE(probe.dialog.height(), wanted.height()) << c.what;
    }
}

TEST(DialogSizes, ADialogWrittenLargerKeepsItsSize)
{
    Probe probe(2, QSize(700, 500));
    EXPECT_EQ(probe.dialog.size(), QSize(700, 500));
}

// A dialog grown to its layout opens centred over the window it belongs to: its parent's, or, made without a
// parent, the window active when it opens; one its code placed stays where it was put.
TEST(DialogSizes, AGrownDialogOpensOverItsWindow)
{
    QWidget window;
    window.setGeometry(300, 200, 600, 400);
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
    const auto distance = [&window](const QDialog &dialog) {
        return (dialog.frameGeometry().center() - window.frameGeometry().center()).manhattanLength();
    };
    // Qt leaves room for a frame the window system may draw: its guess of it.
    constexpr int frame = 50;
    const auto grown = [](QDialog &dialog) {
        fillWithLongLabels(dialog, 4);
        dialog.resize(100, 40);
    };
    {
        QDialog child(&window);
        grown(child);
        child.show();
        QApplication::processEvents();
        EXPECT_LE(distance(child), frame) << "with a parent";
    }
    {
        QApplication::setActiveWindow(&window);
        QDialog parentless;
        grown(parentless);
        parentless.show();
        QApplication::processEvents();
        EXPECT_LE(distance(parentless), frame) << "without a parent";
    }
    {
        QDialog corner(&window);
        grown(corner);
        corner.move(10, 10);
        corner.show();
        QApplication::processEvents();
        EXPECT_EQ(corner.pos(), QPoint(10, 10)) << "placed by its code";
    }
}

} // namespace
