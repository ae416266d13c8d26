// The check box, multi-line, line and masked-date fields.
#include "controls/basisCheckbox.h"
#include "controls/basisLINE.h"
#include "controls/basisMaskedDate.h"
#include "controls/basisMultiline.h"
#include "TimeBounds.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

// ---- check box ----

struct CheckCase
{
    QString given;
    QString answer;      // right after the assignment
    QString afterToggle; // after the user clicks once
};

// Holds nothing itself. Each case builds its own box in the test body, so no state passes from one
// row to the next.
class CheckboxValues : public ::testing::TestWithParam<CheckCase>
{
};

// The first read has to come before the click, which flips the state. Given "JA", the box answers
// "J" and after the click "N": the form of the assignment outlives the toggle.
TEST_P(CheckboxValues, AnswersInTheFormItWasGiven)
{
    basisCheckbox box;
    box.setValue(GetParam().given);
    EXPECT_EQ(box.Value(), GetParam().answer) << GetParam().given.toStdString();
    box.checkBox()->click();
    EXPECT_EQ(box.Value(), GetParam().afterToggle) << GetParam().given.toStdString();
}

// "1", "-1" and "0" are answered as digits, with -1 normalised to 1, while J, JA, N and NEIN are
// answered as letters. Matching depends on case: "JA" is taken, but "ja" leaves the fresh box at
// "0", as the empty text does.
INSTANTIATE_TEST_SUITE_P(Values, CheckboxValues,
                         ::testing::Values(CheckCase{"1", "1", "0"}, CheckCase{"-1", "1", "0"},
                                           CheckCase{"0", "0", "1"}, CheckCase{"J", "J", "N"},
                                           CheckCase{"JA", "J", "N"}, CheckCase{"N", "N", "J"},
                                           CheckCase{"NEIN", "N", "J"}, CheckCase{"ja", "0", "1"},
                                           CheckCase{"", "0", "1"}));

// Starts from "J" because on a fresh box an ignored text and a reset to off would both read "0".
// Here a reset would show as "N" or "0".
TEST(Checkbox, UnknownTextsKeepTheStateAndForm)
{
    basisCheckbox box;
    box.setValue("J");
    box.setValue("ja");
    EXPECT_EQ(box.Value(), "J");
    box.setValue("2");
    EXPECT_EQ(box.Value(), "J");
}

// The first assignment turns the box on (1) and the click turns it off (2). Assigning "0" then
// finds it off already and raises nothing.
TEST(Checkbox, ClickIsRaisedForClicksAndValues)
{
    basisCheckbox box;
    int clicks = 0;
    QObject::connect(&box, &basisCheckbox::Click, [&] { ++clicks; });
    box.setValue("1");
    box.checkBox()->click();
    box.setValue("0");
    EXPECT_EQ(clicks, 2) << "the last assignment changed nothing";
}

TEST(Checkbox, LayoutReadOnlyAndCaption)
{
    basisCheckbox box;
    box.resize(300, 22);
    EXPECT_EQ(box.height(), 22);
    EXPECT_EQ(box.checkBox()->x(), 148);
    // The indentation is counted in a finer unit than the pixel position above: 148 * 15 = 2220.
    EXPECT_EQ(box.Indentation(), 2220);
    box.setShowLabel(false);
    EXPECT_EQ(box.checkBox()->x(), 0);
    box.setNotNull(true);
    EXPECT_TRUE(box.NotNull());
    box.setReadOnly(true);
    EXPECT_FALSE(box.checkBox()->isEnabled());
}

// Tab goes through the children in the order they were created, so the box would be next after the
// first input. Being disabled, it is skipped.
TEST(Checkbox, ADisabledBoxPassesTheFocusOn)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *first = new QLineEdit(&window);
    auto *box = new basisCheckbox(&window);
    auto *next = new QLineEdit(&window);
    layout->addWidget(first);
    layout->addWidget(box);
    layout->addWidget(next);
    box->setReadOnly(true);
    window.show();
    QApplication::setActiveWindow(&window);
    // A widget reports the focus only while its window is active, so the test stops here if
    // activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, testtime::bound(5000)));
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_TRUE(next->hasFocus());
}

// ---- multi-line ----

TEST(Multiline, EnterRaisesItsEventAndStartsANewLine)
{
    // The line break is reported through EnterPressed alone. The apostrophe reaches neither the
    // text nor KeyPressed, which leaves four characters recorded from the two typed runs.
    basisMultiline field;
    int enters = 0;
    QStringList pressed;
    QObject::connect(&field, &basisMultiline::EnterPressed, [&] { ++enters; });
    QObject::connect(&field, &basisMultiline::KeyPressed, [&](int &ascii) { pressed << QString(QChar(ascii)); });
    QTest::keyClicks(field.textEdit(), "ab");
    QTest::keyClick(field.textEdit(), Qt::Key_Return);
    QTest::keyClicks(field.textEdit(), "c'd");
    EXPECT_EQ(field.Text(), "ab\ncd");
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(pressed, (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(field.textEdit()->palette().color(QPalette::Text), QColor(255, 0, 0));
}

TEST(Multiline, ReadOnlyTypesNothingAndRaisesNoKeyPressed)
{
    basisMultiline field;
    // Assigned before the lock, so that unchanged text proves that neither the letters nor the
    // line break of Enter came through.
    field.setText("fest");
    field.setReadOnly(true);
    int pressed = 0;
    QObject::connect(&field, &basisMultiline::KeyPressed, [&](int &) { ++pressed; });
    QTest::keyClicks(field.textEdit(), "xy");
    QTest::keyClick(field.textEdit(), Qt::Key_Return);
    EXPECT_EQ(field.Text(), "fest");
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(field.textEdit()->palette().color(QPalette::Base), QColor(224, 224, 224));
    field.setReadOnly(false);
    EXPECT_EQ(field.textEdit()->palette().color(QPalette::Base), QColor(Qt::white));
}

TEST(Multiline, HandlersSeeAndChangeTheKeys)
{
    basisMultiline field;
    QStringList downs;
    QObject::connect(&field, &basisMultiline::KeyDown, [&](int &code) { downs << QString("KeyDown %1").arg(code); });
    QObject::connect(&field, &basisMultiline::KeyDownShift,
                     [&](int &code, int &shift) { downs << QString("KeyDownShift %1 %2").arg(code).arg(shift); });
    // The code is passed by reference and read back after the handlers: 0 drops the character,
    // another value replaces it. So "uzu" ends as "UU".
    QObject::connect(&field, &basisMultiline::KeyPressed, [](int &ascii) {
        if (ascii == 'z')
            ascii = 0;
        else if (ascii == 'u')
            ascii = 'U';
    });
    QTest::keyClicks(field.textEdit(), "uzu");
    // QTest presses the modifier as a key of its own before F2. That gives two KeyDownShift
    // entries, 17 for Control and 113 for F2, both with shift state 2, and no plain KeyDown for
    // either.
    QTest::keyClick(field.textEdit(), Qt::Key_F2, Qt::ControlModifier);
    EXPECT_EQ(field.Text(), "UU");
    EXPECT_EQ(downs,
              (QStringList{"KeyDown 85", "KeyDown 90", "KeyDown 85", "KeyDownShift 17 2", "KeyDownShift 113 2"}));
}

// ---- line ----

TEST(Line, CaptionAndEngravedLines)
{
    basisLINE line;
    line.resize(300, 10);
    line.setCaption("Bankverbindung");
    // The parts are looked up by object name, so renaming one in the control makes the lookup
    // return null.
    auto *label = line.findChild<QLabel *>("lblBeschriftung");
    auto *bottom = line.findChild<QWidget *>("LineBottom");
    auto *top = line.findChild<QWidget *>("LineTop");
    EXPECT_EQ(line.Caption(), "Bankverbindung");
    // The height of 10 given above does not last: the control takes its height from the caption
    // label plus 4.
    EXPECT_EQ(line.height(), label->height() + 4);
    EXPECT_EQ(bottom->x(), label->width() + 4);
    EXPECT_EQ(bottom->x() + bottom->width(), line.width());
    // LineTop lies one pixel below LineBottom, and the pair gives the engraved look.
    EXPECT_EQ(top->y(), bottom->y() + 1);
}

// ---- masked date ----

TEST(MaskedDate, DayAboveThirtyOneBecomesThirtyOne)
{
    basisMaskedDate date;
    QTest::keyClicks(date.dayBox(), "45");
    EXPECT_EQ(date.dayBox()->text(), "31");
    // Emptied first, so that the next digits start a new day and are not added to "31". The
    // leading zero of "07" has to stay.
    date.dayBox()->clear();
    QTest::keyClicks(date.dayBox(), "07");
    EXPECT_EQ(date.dayBox()->text(), "07");
}

} // namespace
