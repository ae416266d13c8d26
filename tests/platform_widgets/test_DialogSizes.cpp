// A dialog opens no smaller than its layout asks for, within the screen: a size written into its code or Qt's rule
// of two thirds of the screen never squeezes its fields.
#include "platform/DialogSizes.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// A dialog of `lines` labels of a long text each, resized to what its code says before it is shown.
struct Probe
{
    QDialog dialog;
    explicit Probe(int lines, QSize written)
    {
        auto *layout = new QVBoxLayout(&dialog);
        for (int i = 0; i < lines; ++i)
            layout->addWidget(
                new QLabel(QStringLiteral("Eine recht lange Beschriftung eines Feldes Nummer %1").arg(i)));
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

} // namespace
