// A dialog opens no smaller than its layout asks for, within the screen: a size written into its code or Qt's rule
// of two thirds of the screen never squeezes its fields. And it opens over its window, also when it had to grow.
// Every window opens inside the screen's available area with its frame and title bar; a dialog whose fields need more
// room scrolls them, its buttons staying in view below.
#include "platform/DialogSizes.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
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
    QWidget probe;
    const QSize screen = platform::windowRoom(probe).size();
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
        corner.move(100, 100);
        corner.show();
        QApplication::processEvents();
        EXPECT_EQ(corner.pos(), QPoint(100, 100)) << "placed by its code";
    }
}

// Wherever its code put it and however large, a window opens inside the room the screen has for it: the available
// area less its frame and title bar.
TEST(DialogSizes, AWindowOpensInsideTheScreensAreaWithItsTitleBar)
{
    QWidget large;
    large.resize(3000, 2000);
    QDialog offTheScreen;
    fillWithLongLabels(offTheScreen, 2);
    offTheScreen.move(-500, 5000);
    QDialog atTheTop;
    fillWithLongLabels(atTheTop, 2);
    atTheTop.move(200, 0);
    for (QWidget *window :
         {static_cast<QWidget *>(&large), static_cast<QWidget *>(&offTheScreen), static_cast<QWidget *>(&atTheTop)}) {
        window->show();
        QApplication::processEvents();
        const QRect room = platform::windowRoom(*window);
        EXPECT_TRUE(room.contains(window->geometry()))
            << window->metaObject()->className() << " at " << window->x() << ", " << window->y() << " sized "
            << window->width() << " x " << window->height();
        // The room leaves a title bar above the window's own area.
        EXPECT_GE(room.top() - QApplication::primaryScreen()->availableGeometry().top(), 20);
    }
    EXPECT_EQ(atTheTop.pos().x(), 200) << "moved no further than needed";
}

// A dialog of more fields than the screen's height holds: they scroll, the row of "OK" and "Abbrechen" at its foot
// stays in view below them, Tab still goes from field to field and the focus stays where its code put it.
TEST(DialogSizes, ADialogTallerThanTheScreenScrollsItsFieldsAndKeepsItsButtonsInView)
{
    QDialog dialog;
    auto *column = new QVBoxLayout(&dialog);
    std::vector<QLineEdit *> fields;
    for (int i = 0; i < 60; ++i) {
        fields.push_back(new QLineEdit(&dialog));
        column->addWidget(fields.back());
    }
    auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    auto *cancel = new QPushButton(QStringLiteral("Abbrechen"), &dialog);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    column->addLayout(row);
    fields[1]->setFocus();
    dialog.show();
    QApplication::processEvents();

    EXPECT_TRUE(platform::windowRoom(dialog).contains(dialog.geometry()))
        << dialog.x() << ", " << dialog.y() << " " << dialog.width() << " x " << dialog.height() << " min "
        << dialog.minimumHeight();
    auto *area = dialog.findChild<QScrollArea *>();
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->isAncestorOf(fields.front()));
    EXPECT_TRUE(area->isAncestorOf(fields.back()));
    for (QPushButton *button : {ok, cancel}) {
        EXPECT_FALSE(area->isAncestorOf(button)) << button->text().toStdString();
        EXPECT_TRUE(dialog.rect().contains(QRect(button->mapTo(&dialog, QPoint(0, 0)), button->size())))
            << button->text().toStdString();
    }
    EXPECT_EQ(dialog.focusWidget(), fields[1]);
    EXPECT_EQ(fields[1]->nextInFocusChain(), fields[2]);
    // Shown again, it keeps its one scroll area.
    dialog.hide();
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(dialog.findChildren<QScrollArea *>().size(), 1);
}

} // namespace
