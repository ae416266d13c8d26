// The input field as a host sees it: keys typed offscreen, focus leaving, events and their order.
#include "controls/basisTextbox.h"
#include "platform/Clock.h"
#include "platform/clsErrors.h"
#include "platform/MessageBoxes.h"
#include "tavoro/core/basAllgemein.h"
#include "TimeBounds.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Gives each test a window with the field and a second input to move the focus to. The clock, the
// message box and the selection option are replaced for the length of the test, since all three
// are set globally and not on the field.
class TextboxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Dates typed without a year take 2026 from here, and a double click enters 13.12.2026.
        platform::setFixedNow(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
        // Records the message as "title|text" and answers OK at once, so no modal box holds up the
        // test. The former handler is kept for TearDown.
        previousHandler = platform::setMessageBoxHandler([this](const QString &text, int, const QString &title) {
            messages << title + u'|' + text;
            return int(platform::vbOK);
        });
        // The lambda reads the member on each call, so a test may still change textboxSel after
        // SetUp has run.
        previousSel = basisTextbox::setTextboxSelReader([this] { return textboxSel; });
        // The window owns both inputs and deletes them with itself. It is a member of the fixture,
        // so this happens after TearDown.
        field = new basisTextbox(&window);
        other = new QLineEdit(&window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(other);
        window.resize(400, 80);
    }
    void TearDown() override
    {
        platform::setFixedNow(QDateTime());
        // The lambdas of SetUp capture this fixture. Left installed, they would be called in later
        // tests after the fixture is gone.
        platform::setMessageBoxHandler(previousHandler);
        basisTextbox::setTextboxSelReader(previousSel);
    }

    // Asked of the field each time and not stored, because setTyp replaces the input. The result
    // is null while the field has a combo box or no input.
    QLineEdit *box() const { return field->textBox(); }

    // Leaving the text box as a focus change does, without depending on a window manager.
    void leave()
    {
        // Only the event is delivered; the real focus does not move. The reason matters: with
        // ActiveWindowFocusReason the field does not treat the event as leaving.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box(), &out);
    }
    void enter(QWidget *input)
    {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(input, &in);
    }

    QWidget window;
    basisTextbox *field = nullptr;
    QLineEdit *other = nullptr;
    QStringList messages;
    // With 2, entering a text field selects its whole text. CaretTable goes through the other
    // options.
    int textboxSel = 2;
    platform::MessageBoxHandler previousHandler;
    basisTextbox::TextboxSelReader previousSel;
};

// ---- typing ----

struct TypingCase
{
    const char *name;
    int format;
    // Empty keeps the rule of the format. A non-empty list replaces it: with "0123456789," an
    // integer field takes a comma.
    QString allowed;
    int maxLength;
    QString start;
    QString typed;
    QString expected;
    bool dirty;
    // What each refused character is told with ("Hinweis"), and how often; a refusal of another kind (the
    // apostrophe, a full field, a choice field) is told nothing.
    const char *told = nullptr;
    int times = 0;
};

// Joins the fixture with the parameter interface, so each row runs with its own SetUp and a fresh
// field.
class TypingTable : public TextboxTest, public ::testing::WithParamInterface<TypingCase>
{
};

TEST_P(TypingTable, KeyFilterShapesTheText)
{
    const TypingCase &c = GetParam();
    field->setInputFormat(c.format);
    field->setAllowedChars(c.allowed);
    // Format 3 brings a length of 10 of its own, so a row with 0 must leave the length alone and
    // not set it.
    if (c.maxLength > 0)
        field->setMaxLength(c.maxLength);
    // An assignment is no edit, so the mark checked below can come only from the typing.
    field->setText(c.start);
    // Dates are typed over from the front; in the other formats the keys go on behind the start
    // text.
    box()->setCursorPosition(c.format == 3 ? 0 : c.start.size());
    QTest::keyClicks(box(), c.typed);
    EXPECT_EQ(field->Text(), c.expected) << c.name;
    EXPECT_EQ(field->IsDirty(), c.dirty) << c.name;
    // Builds a list of the same message repeated c.times times. With 0 it is empty, so rows
    // without a message also check that nothing was shown.
    const QStringList told(c.times, QStringLiteral("Hinweis|") + QString::fromUtf8(c.told ? c.told : ""));
    EXPECT_EQ(messages, told) << c.name;
}

// In "1a2,-3" the letter, the comma and the minus are refused, which makes three messages and
// leaves "123". A decimal field refuses the minus as well, so "3,1,4-" gives two messages. Typing
// "1503" over "01.02.2026" replaces day and month, steps over the points and keeps the year:
// "15.03.2026".
INSTANTIATE_TEST_SUITE_P(
    Formats, TypingTable,
    ::testing::Values(TypingCase{"text takes all but apostrophe", 0, {}, 0, {}, "O'Neil", "ONeil", true},
                      TypingCase{"integer keeps digits and tells of the others",
                                 1,
                                 {},
                                 0,
                                 {},
                                 "1a2,-3",
                                 "123",
                                 true,
                                 "In diesem Feld sind nur Ziffern erlaubt.",
                                 3},
                      TypingCase{"amount keeps one comma",
                                 2,
                                 {},
                                 0,
                                 {},
                                 "12,5,0",
                                 "12,50",
                                 true,
                                 "In diesem Feld sind nur Ziffern und ein Komma erlaubt.",
                                 1},
                      TypingCase{"amount tells of a point",
                                 2,
                                 {},
                                 0,
                                 {},
                                 "12.50",
                                 "1250",
                                 true,
                                 "In diesem Feld sind nur Ziffern und ein Komma erlaubt.",
                                 1},
                      TypingCase{"date takes digits and points",
                                 3,
                                 {},
                                 0,
                                 {},
                                 "1.2x",
                                 "1.2",
                                 true,
                                 "In diesem Feld sind nur Ziffern und Punkte erlaubt.",
                                 1},
                      TypingCase{"choice takes nothing", 4, {}, 0, "Wert", "abc", "Wert", false},
                      TypingCase{"decimal keeps one comma",
                                 5,
                                 {},
                                 0,
                                 {},
                                 "3,1,4-",
                                 "3,14",
                                 true,
                                 "In diesem Feld sind nur Ziffern und ein Komma erlaubt.",
                                 2},
                      TypingCase{"allowed chars replace the rule",
                                 1,
                                 "0123456789,",
                                 0,
                                 {},
                                 "1,5a",
                                 "1,5",
                                 true,
                                 "In diesem Feld sind nur diese Zeichen erlaubt: 0123456789,",
                                 1},
                      TypingCase{"apostrophe refused though allowed", 0, "a'", 0, {}, "a'a", "aa", true},
                      TypingCase{"refused keys leave no mark",
                                 1,
                                 {},
                                 0,
                                 {},
                                 "abc",
                                 "",
                                 false,
                                 "In diesem Feld sind nur Ziffern erlaubt.",
                                 3},
                      TypingCase{"max length stops typing", 0, {}, 10, {}, "0123456789AB", "0123456789", true},
                      TypingCase{"dates are typed over", 3, {}, 0, "01.02.2026", "1503", "15.03.2026", true}));

TEST_F(TextboxTest, FullFieldTakesBackspaceAndReplacesASelection)
{
    field->setMaxLength(10);
    QTest::keyClicks(box(), "0123456789");
    // The field holds 10 of 10 characters, so the X is dropped, while Backspace below still has to
    // work.
    QTest::keyClick(box(), 'X');
    EXPECT_EQ(field->Text(), "0123456789");
    QTest::keyClick(box(), Qt::Key_Backspace);
    EXPECT_EQ(field->Text(), "012345678");
    QTest::keyClick(box(), '9');
    // The field is full again, but the selection makes room for three. The a replaces "012", b and
    // c fill up to 10 characters, and d is refused.
    box()->setSelection(0, 3);
    QTest::keyClicks(box(), "abcd");
    EXPECT_EQ(field->Text(), "abc3456789");
}

struct MinusCase
{
    QString start;
    QString expected;
    // Where the caret stands after the key: 1 is just behind the new sign, 5 is the untouched end
    // of "-3,00".
    int caret;
    bool dirty;
};

class MinusTable : public TextboxTest, public ::testing::WithParamInterface<MinusCase>
{
};

// The minus sets the sign and does not toggle it: "-3,00" stays as it is and is not marked as
// edited. Negating also formats, so "0" becomes "-0,00".
TEST_P(MinusTable, MinusKeyNegatesTheAmount)
{
    field->setInputFormat(2);
    field->setText(GetParam().start);
    // The caret starts at the end, so that a caret of 1 afterwards proves it was moved behind the
    // sign.
    box()->setCursorPosition(GetParam().start.size());
    QTest::keyClick(box(), '-');
    EXPECT_EQ(field->Text(), GetParam().expected);
    EXPECT_EQ(box()->cursorPosition(), GetParam().caret);
    EXPECT_FALSE(box()->hasSelectedText());
    EXPECT_EQ(field->IsDirty(), GetParam().dirty);
}

// In an empty field the minus is the sign the amount is typed with.
INSTANTIATE_TEST_SUITE_P(Amounts, MinusTable,
                         ::testing::Values(MinusCase{"12,50", "-12,50", 1, true}, MinusCase{"0", "-0,00", 1, true},
                                           MinusCase{"", "-", 1, true}, MinusCase{"-3,00", "-3,00", 5, false}));

struct OverSelectionCase
{
    const char *name;
    int format;
    QString start;
    int selectionStart; // -1: the whole text, as Ctrl+A selects it
    // Not used when selectionStart is -1.
    int selectionLength;
    QString typed;
    QString left; // the text once the field is left
};

class OverSelectionTable : public TextboxTest, public ::testing::WithParamInterface<OverSelectionCase>
{
};

// What is typed over a selection replaces it, the sign and the comma included; a minus over part of the text
// still negates the whole amount.
TEST_P(OverSelectionTable, TypingReplacesTheSelection)
{
    const OverSelectionCase &c = GetParam();
    field->setInputFormat(c.format);
    field->setText(c.start);
    box()->setFocus();
    // Ctrl+A is sent as a key, so it passes through the key handling of the field as a user's
    // would. A partial selection is set directly.
    if (c.selectionStart < 0)
        QTest::keyClick(box(), Qt::Key_A, Qt::ControlModifier);
    else
        box()->setSelection(c.selectionStart, c.selectionLength);
    QTest::keyClicks(box(), c.typed);
    // Leaving completes the amount to two places, which is why "99,5" is expected as "99,50".
    leave();
    EXPECT_EQ(field->Text(), c.left) << c.name;
    // Formatting on leaving must not clear the mark that the typing set.
    EXPECT_TRUE(field->IsDirty()) << c.name;
}

// Positions 2 to 4 of "12,50" are ",50". The old comma is part of the selection, so the typed one
// is not refused as a second comma and the result is "12,75". With only "12" selected, the minus
// keeps the digits and gives "-12,50".
INSTANTIATE_TEST_SUITE_P(
    Amounts, OverSelectionTable,
    ::testing::Values(OverSelectionCase{"a negative amount over the whole text", 2, "0,00", -1, 0, "-500,00",
                                        "-500,00"},
                      OverSelectionCase{"a positive amount over the whole text", 2, "1.234,56", -1, 0, "99,5", "99,50"},
                      OverSelectionCase{"a comma over the selected comma", 2, "12,50", 2, 3, ",75", "12,75"},
                      OverSelectionCase{"a minus over the digits negates", 2, "12,50", 0, 2, "-", "-12,50"},
                      OverSelectionCase{"a negative amount into an empty field", 2, "", 0, 0, "-7", "-7,00"},
                      OverSelectionCase{"a decimal over the whole text", 5, "3,00", -1, 0, "2,5", "2,50"}));

TEST_F(TextboxTest, ReadOnlyFieldTakesNoKeysAndClearsTheMark)
{
    QTest::keyClicks(box(), "ab");
    EXPECT_TRUE(field->IsDirty());
    // Locking the field drops the mark at once, but the text already typed stays.
    field->setReadOnly(true);
    EXPECT_FALSE(field->IsDirty());
    QTest::keyClicks(box(), "cd");
    EXPECT_EQ(field->Text(), "ab");
    field->setReadOnly(false);
    field->setText("neu");
    EXPECT_FALSE(field->IsDirty()) << "an assignment is no edit";
}

// ---- leaving ----

struct LeaveCase
{
    const char *name;
    int format;
    // Limits apply when set: 1 and 12 turn "15" into "12" and "0" into "1". With 0 for both,
    // "99999" passes unchanged.
    int min;
    int max;
    // Empty leaves the formatting to the input format; otherwise this pattern is used instead.
    QString lostFocusFormat;
    QString text;
    QString expected;
    int maxLength = 0;
};

class LeaveTable : public TextboxTest, public ::testing::WithParamInterface<LeaveCase>
{
};

// Texts are assigned and not typed, so the key filter does not stand in the way and even "abc" can
// be put into an integer field.
TEST_P(LeaveTable, LeavingFormatsTheText)
{
    const LeaveCase &c = GetParam();
    field->setInputFormat(c.format);
    field->setNumericMin(c.min);
    field->setNumericMax(c.max);
    field->setLostFocusFormat(c.lostFocusFormat);
    // Comes after the input format, because choosing format 3 sets a length itself.
    field->setMaxLength(c.maxLength);
    field->setText(c.text);
    leave();
    EXPECT_EQ(field->Text(), c.expected) << c.name;
    // No row may warn, not even "abc" in an integer field, which is left as it was.
    EXPECT_TRUE(messages.isEmpty()) << c.name;
}

// "0102" takes its year from the fixed clock, "010225" is read as 2025, and "1.3.26" is filled up
// to "01.03.2026". The pattern "00000" makes "42" into "00042" and not "42,00". In the last row
// the 10 characters of "1234567,89" grow to 12 with the points, and none may be cut off.
INSTANTIATE_TEST_SUITE_P(
    Formats, LeaveTable,
    ::testing::Values(
        LeaveCase{"above the maximum", 1, 1, 12, {}, "15", "12"},
        LeaveCase{"below the minimum", 1, 1, 12, {}, "0", "1"}, LeaveCase{"within the limits", 1, 1, 12, {}, "7", "7"},
        LeaveCase{"not numeric", 1, 1, 12, {}, "abc", "abc"}, LeaveCase{"no limits", 1, 0, 0, {}, "99999", "99999"},
        LeaveCase{"amount", 2, 0, 0, {}, "1234,5", "1.234,50"}, LeaveCase{"decimal", 5, 0, 0, {}, "7", "7,00"},
        LeaveCase{"date ddmm", 3, 0, 0, {}, "0102", "01.02.2026"},
        LeaveCase{"date ddmmyy", 3, 0, 0, {}, "010225", "01.02.2025"},
        LeaveCase{"date ddmmyyyy", 3, 0, 0, {}, "01021999", "01.02.1999"},
        LeaveCase{"date short", 3, 0, 0, {}, "1.3.26", "01.03.2026"}, LeaveCase{"empty date", 3, 0, 0, {}, "", ""},
        LeaveCase{"text untouched", 0, 0, 0, {}, "1234,5", "1234,5"},
        LeaveCase{"own format wins", 2, 0, 0, "00000", "42", "00042"},
        // The length limits typing; the formatted amount is shown whole.
        LeaveCase{
            "amount longer than the field's length once formatted", 2, 0, 0, {}, "1234567,89", "1.234.567,89", 10}));

// Enter that presses the dialog's default button: the button reads the field as leaving it completes it, and a date
// the field refuses keeps Enter from the button. A host that takes Enter itself reads it completed too.
TEST_F(TextboxTest, EnterCompletesTheTextBeforeTheDefaultButtonOrTheHostReadsIt)
{
    struct Case
    {
        const char *name;
        int format;
        bool hostTakesEnter;
        const char *typed;
        const char *read; // nullptr: neither the button nor the host acts
    };
    for (const Case &c :
         {Case{"date", 3, false, "12051975", "12.05.1975"}, Case{"amount", 2, false, "1234", "1.234,00"},
          Case{"date to the host", 3, true, "0102", "01.02.2026"}, Case{"no date", 3, false, "3102", nullptr},
          Case{"no date to the host", 3, true, "3102", nullptr}}) {
        // A new dialog for each case, since it is QDialog that passes Enter on to its default
        // button.
        QDialog dialog;
        auto *date = new basisTextbox(&dialog);
        date->setInputFormat(c.format);
        auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
        ok->setDefault(true);
        auto *layout = new QVBoxLayout(&dialog);
        layout->addWidget(date);
        layout->addWidget(ok);
        QStringList read;
        // The two kinds of host differ only in which signal is connected. In the host cases the OK
        // button is not watched, so nothing is said about whether it is pressed.
        if (c.hostTakesEnter)
            QObject::connect(date, &basisTextbox::EnterPressed, [&] { read << date->Text(); });
        else
            QObject::connect(ok, &QPushButton::pressed, [&] { read << date->Text(); });
        // The list belongs to the fixture and would carry the warning of one case into the next.
        messages.clear();
        dialog.show();
        date->textBox()->setFocus();
        QTest::keyClicks(date->textBox(), QLatin1String(c.typed));
        // Enter presses the default button without moving the focus. No focus change completes the
        // text here, so the field has to do it on the key itself.
        QTest::keyClick(date->textBox(), Qt::Key_Return);
        if (c.read) {
            EXPECT_EQ(read, QStringList{QLatin1String(c.read)}) << c.name;
            EXPECT_TRUE(messages.isEmpty()) << c.name;
        } else {
            // "3102" would be 31 February. The field is emptied, one message is shown, and Enter
            // reaches neither the button nor the host.
            EXPECT_TRUE(read.isEmpty()) << c.name;
            EXPECT_EQ(date->Text(), QString()) << c.name;
            EXPECT_EQ(messages.size(), 1) << c.name;
        }
    }
}

TEST_F(TextboxTest, InvalidDateEmptiesTheFieldWarnsAndKeepsTheFocus)
{
    field->setInputFormat(3);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, testtime::bound(5000)));
    // Uses the real focus and not leave(), because the point is that the focus comes back to the
    // box.
    box()->setFocus();
    QTest::keyClicks(box(), "3102");
    other->setFocus();
    // The focus need not be back as soon as setFocus returns, so the check is repeated while
    // events are processed.
    QTRY_VERIFY_WITH_TIMEOUT(box()->hasFocus(), testtime::bound(5000));
    EXPECT_EQ(field->Text(), "");
    // Stops the test when there is no message, since first() must not be called on an empty list.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.first(), "Hinweis|Dieses Datum ist ungültig. Bitte geben Sie ein gültiges Datum ein.");
}

TEST_F(TextboxTest, ValidateCancelPutsTheFocusBack)
{
    int validations = 0;
    // The comparison is evaluated before the assignment: cancel is true for the first validation
    // and false from the second on.
    QObject::connect(field, &basisTextbox::MyValidate, [&](bool &cancel) { cancel = ++validations == 1; });
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, testtime::bound(5000)));
    box()->setFocus();
    other->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(box()->hasFocus(), testtime::bound(5000));
    other->setFocus();
    // Gives a delayed return of the focus time to happen. Checked at once, the test could pass
    // before the focus jumps back.
    QTest::qWait(20);
    EXPECT_TRUE(other->hasFocus());
    // One validation for each attempt to leave: putting the focus back must not raise another.
    EXPECT_EQ(validations, 2);
}

// ---- events ----

class EventLog
{
public:
    // Connects to the signals from this point on, so events of earlier assignments are not in the
    // list. Tests create the log after preparing the field, just before the key or click they
    // check.
    explicit EventLog(basisTextbox *field)
    {
        QObject::connect(field, &basisTextbox::KeyDown, [this](int &code) { add("KeyDown", code); });
        // The shift state is left out of the entry; only the key code is recorded.
        QObject::connect(field, &basisTextbox::KeyDownShift, [this](int &code, int &) { add("KeyDownShift", code); });
        QObject::connect(field, &basisTextbox::KeyPressed, [this](int &ascii) { add("KeyPressed", ascii); });
        QObject::connect(field, &basisTextbox::KeyUp, [this](int &code) { add("KeyUp", code); });
        QObject::connect(field, &basisTextbox::Change, [this] { events << "Change"; });
        QObject::connect(field, &basisTextbox::EnterPressed, [this] { events << "EnterPressed"; });
        QObject::connect(field, &basisTextbox::MyValidate, [this](bool &) { events << "MyValidate"; });
        // Leaves cancel as it came, so logging does not stop the press.
        QObject::connect(field, &basisTextbox::BeforeButtonClick,
                         [this](clsDbLayer *&, bool &) { events << "BeforeButtonClick"; });
        QObject::connect(field, &basisTextbox::ButtonClick, [this] { events << "ButtonClick"; });
        QObject::connect(field, &basisTextbox::AfterButtonClick, [this] { events << "AfterButtonClick"; });
        QObject::connect(field, &basisTextbox::AfterDeleted, [this] { events << "AfterDeleted"; });
        QObject::connect(field, &basisTextbox::RightMouseClick, [this] { events << "RightMouseClick"; });
    }
    // Writes a key event as name and code, such as "KeyDown 49". Events without a code are logged
    // by name alone.
    void add(const char *name, int code) { events << QString("%1 %2").arg(name).arg(code); }
    QStringList events;
};

struct EventCase
{
    const char *name;
    int format;
    int key;
    Qt::KeyboardModifiers modifiers;
    // The complete list: an additional event fails the row just as a missing or misplaced one
    // does.
    QStringList expected;
};

class EventTable : public TextboxTest, public ::testing::WithParamInterface<EventCase>
{
};

TEST_P(EventTable, EventsArriveInOrder)
{
    const EventCase &c = GetParam();
    field->setInputFormat(c.format);
    // Without a caption there is no button to press, so the F4 row is left with its KeyUp alone.
    field->setButtonCaption(QString());
    EventLog log(field);
    QTest::keyClick(box(), Qt::Key(c.key), c.modifiers);
    EXPECT_EQ(log.events, c.expected) << c.name;
}

// An accepted key goes through KeyDown, KeyPressed, Change and KeyUp; a refused one skips the two
// in the middle. QTest sends Shift as a key of its own, which adds the entries with 16 around the
// letter. A choice field passes KeyDown the code 0 for a letter but keeps 37 for the arrow, and
// KeyUp still reports the real code 65.
INSTANTIATE_TEST_SUITE_P(
    Keys, EventTable,
    ::testing::Values(
        EventCase{"typed digit", 1, Qt::Key_1, Qt::NoModifier, {"KeyDown 49", "KeyPressed 49", "Change", "KeyUp 49"}},
        EventCase{"refused letter", 1, Qt::Key_A, Qt::NoModifier, {"KeyDown 65", "KeyUp 65"}},
        EventCase{"Enter", 0, Qt::Key_Return, Qt::NoModifier, {"KeyDown 13", "EnterPressed", "KeyUp 13"}},
        EventCase{"shifted letter",
                  0,
                  Qt::Key_A,
                  Qt::ShiftModifier,
                  {"KeyDownShift 16", "KeyDownShift 65", "KeyPressed 97", "Change", "KeyUp 65", "KeyUp 16"}},
        EventCase{"choice field zeroes key codes", 4, Qt::Key_A, Qt::NoModifier, {"KeyDown 0", "KeyUp 65"}},
        EventCase{"choice field keeps arrows", 4, Qt::Key_Left, Qt::NoModifier, {"KeyDown 37", "KeyUp 37"}},
        EventCase{"F4 without a button", 0, Qt::Key_F4, Qt::NoModifier, {"KeyUp 115"}}));

TEST_F(TextboxTest, HandlersChangeTheTypedCharacter)
{
    // The handler changes the character before it is inserted: x is set to 0 and dropped, the
    // others become capitals, so "axb" gives "AB".
    QObject::connect(field, &basisTextbox::KeyPressed, [](int &ascii) {
        if (ascii == 'x')
            ascii = 0;
        else
            ascii = QChar(ascii).toUpper().unicode();
    });
    QTest::keyClicks(box(), "axb");
    EXPECT_EQ(field->Text(), "AB");
}

// Leaving turns "5" into "5,00", and that is the Change. It has to come first so that a MyValidate
// handler reads the finished text.
TEST_F(TextboxTest, LeavingRaisesChangeBeforeMyValidate)
{
    field->setInputFormat(2);
    field->setText("5");
    EventLog log(field);
    leave();
    EXPECT_EQ(log.events, (QStringList{"Change", "MyValidate"}));
}

struct F4Case
{
    const char *name;
    QString buttonCaption;
    bool readOnly;
    // Whether the button is disabled along with a read-only field. With false, F4 still opens on a
    // locked field.
    bool autoEnable;
    bool opens;
};

class F4Table : public TextboxTest, public ::testing::WithParamInterface<F4Case>
{
};

TEST_P(F4Table, F4PressesAnEnabledButton)
{
    const F4Case &c = GetParam();
    // Set before the field is locked, so the setting is in place when setReadOnly takes effect.
    field->setButtonAutoEnable(c.autoEnable);
    field->setButtonCaption(c.buttonCaption);
    field->setReadOnly(c.readOnly);
    EventLog log(field);
    QTest::keyClick(box(), Qt::Key_F4);
    const QStringList press{"BeforeButtonClick", "ButtonClick", "AfterButtonClick"};
    // The release of F4 is the last entry in each row and is checked on its own below. What is
    // left must be the full press in order, or nothing. KeyDown is not reported for F4.
    EXPECT_EQ(log.events.mid(0, log.events.size() - 1), c.opens ? press : QStringList()) << c.name;
    EXPECT_EQ(log.events.last(), "KeyUp 115") << c.name;
}

INSTANTIATE_TEST_SUITE_P(Buttons, F4Table,
                         ::testing::Values(F4Case{"shown button", "Wählen", false, true, true},
                                           F4Case{"no button text", "", false, true, false},
                                           F4Case{"read-only disables", "Wählen", true, true, false},
                                           F4Case{"button kept enabled", "Wählen", true, false, true}));

TEST_F(TextboxTest, CancelInBeforeButtonClickStillEndsThePress)
{
    EventLog log(field);
    // Connected after the log, and slots run in connection order, so the log has its entry before
    // the press is cancelled.
    QObject::connect(field, &basisTextbox::BeforeButtonClick, [](clsDbLayer *&, bool &cancel) { cancel = true; });
    QTest::mouseClick(field->button(), Qt::LeftButton);
    // Cancelling leaves out only ButtonClick. AfterButtonClick still comes, so a host can rely on
    // it to end what it began in BeforeButtonClick.
    EXPECT_EQ(log.events, (QStringList{"BeforeButtonClick", "AfterButtonClick"}));
}

TEST_F(TextboxTest, DeleteEmptiesAChoiceFieldWithItsKey)
{
    field->setInputFormat(4);
    field->setText("Fußball");
    field->setCaption2("15");
    // Setting Caption2 also sets TagValue. This is checked first, because otherwise the empty
    // value at the end would prove nothing.
    ASSERT_EQ(field->TagValue(), "15");
    EventLog log(field);
    QTest::keyClick(box(), Qt::Key_Delete);
    EXPECT_EQ(field->Text(), "");
    EXPECT_EQ(field->Caption2(), "");
    EXPECT_EQ(field->TagValue(), "");
    EXPECT_TRUE(log.events.contains("AfterDeleted"));
}

// Outside a choice field Delete is plain editing: it removes the character behind the caret, so
// "abc" becomes "bc". Neither AfterDeleted nor KeyDown 46 is raised.
TEST_F(TextboxTest, DeleteInOtherFormatsRaisesNothing)
{
    field->setText("abc");
    box()->setCursorPosition(0);
    EventLog log(field);
    QTest::keyClick(box(), Qt::Key_Delete);
    EXPECT_EQ(field->Text(), "bc");
    EXPECT_FALSE(log.events.contains("AfterDeleted"));
    EXPECT_FALSE(log.events.contains("KeyDown 46"));
}

TEST_F(TextboxTest, DeleteInAChoiceComboEmptiesOnlyTheText)
{
    // The type comes first, since switching it discards the text.
    field->setTyp(1);
    field->setInputFormat(4);
    field->setText("Fußball");
    field->setCaption2("15");
    EventLog log(field);
    // Sent to the combo box, because the field has no text box in this type. Unlike in a text box,
    // the key in Caption2 and TagValue stays.
    QTest::keyClick(field->comboBox(), Qt::Key_Delete);
    EXPECT_EQ(field->Text(), "");
    EXPECT_EQ(field->Caption2(), "15");
    EXPECT_EQ(field->TagValue(), "15");
    EXPECT_FALSE(log.events.contains("AfterDeleted"));
}

TEST_F(TextboxTest, RightMouseRaisesItsEvent)
{
    EventLog log(field);
    // A press without a release is enough to raise the event.
    QTest::mousePress(box(), Qt::RightButton);
    EXPECT_EQ(log.events, QStringList{"RightMouseClick"});
    EXPECT_TRUE(box()->isEnabled());
}

// ---- entering ----

struct CaretCase
{
    // The value the field gets from the selection reader when it is entered.
    int option;
    int format;
    int caret;
    QString selected;
};

class CaretTable : public TextboxTest, public ::testing::WithParamInterface<CaretCase>
{
};

TEST_P(CaretTable, EnteringPlacesTheCaret)
{
    // Takes effect although the reader was installed in SetUP, since the reader looks at the
    // member on each call.
    textboxSel = GetParam().option;
    field->setInputFormat(GetParam().format);
    field->setText(GetParam().format == 3 ? "13.12.2026" : "Meier");
    // No row expects position 2, so a caret that entering leaves alone fails the test.
    box()->setCursorPosition(2);
    enter(box());
    EXPECT_EQ(box()->cursorPosition(), GetParam().caret);
    EXPECT_EQ(box()->selectedText(), GetParam().selected);
}

// Option 0 puts the caret at the end, 1 at the start, and 2 selects the whole text with the caret
// behind it. A date field starts at 0 with nothing selected under both options tried, ready to be
// typed over.
INSTANTIATE_TEST_SUITE_P(Options, CaretTable,
                         ::testing::Values(CaretCase{0, 0, 5, ""}, CaretCase{1, 0, 0, ""}, CaretCase{2, 0, 5, "Meier"},
                                           CaretCase{2, 3, 0, ""}, CaretCase{0, 3, 0, ""}));

TEST_F(TextboxTest, EnteringAndLeavingColourTheBackground)
{
    enter(box());
    EXPECT_EQ(box()->palette().color(QPalette::Base), QApplication::palette().color(QPalette::ToolTipBase));
    leave();
    EXPECT_EQ(box()->palette().color(QPalette::Base), QColor(Qt::white));
    // Leaving must bring back the colour that fits the state: a locked field returns to the button
    // colour, not to white.
    field->setReadOnly(true);
    enter(box());
    leave();
    EXPECT_EQ(box()->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Button));
}

// After two digits the caret would stand at 2, in front of the point. It moves on to 3, and after
// the month to 6, so a date can be typed without its points.
TEST_F(TextboxTest, DateFieldStepsOverThePoint)
{
    field->setInputFormat(3);
    field->setText("01.02.2026");
    box()->setCursorPosition(0);
    QTest::keyClicks(box(), "15");
    EXPECT_EQ(box()->cursorPosition(), 3);
    QTest::keyClicks(box(), "03");
    EXPECT_EQ(box()->cursorPosition(), 6);
}

TEST_F(TextboxTest, DoubleClickEntersTodayInDateFields)
{
    field->setInputFormat(3);
    QTest::mouseDClick(box(), Qt::LeftButton);
    EXPECT_EQ(field->Text(), "13.12.2026");
    // A date entered by double click counts as an edit, unlike one assigned with setText.
    EXPECT_TRUE(field->IsDirty());
    // Emptied first, since otherwise the date from the first double click would hide whether the
    // locked field was filled again.
    field->setText("");
    field->setReadOnly(true);
    QTest::mouseDClick(box(), Qt::LeftButton);
    EXPECT_EQ(field->Text(), "");
}

// ---- properties ----

TEST_F(TextboxTest, DateFormatBringsItsButtonAndLength)
{
    // A new field already has the caption "Wählen". Only after clearing it does the check show
    // that the date format brings it back.
    field->setButtonCaption(QString());
    field->setInputFormat(3);
    EXPECT_EQ(field->ButtonCaption(), "Wählen");
    EXPECT_EQ(field->ButtonPicture(), 1);
    EXPECT_EQ(field->MaxLength(), 10);
}

TEST_F(TextboxTest, DefaultsOfANewField)
{
    EXPECT_EQ(field->Caption(), "Beschriftung");
    EXPECT_TRUE(field->ShowLabel());
    EXPECT_EQ(field->Indentation(), 2220);
    EXPECT_EQ(field->ButtonCaption(), "Wählen");
    EXPECT_EQ(field->Typ(), 0);
    EXPECT_EQ(field->InputFormat(), 0);
    EXPECT_TRUE(field->ButtonAutoEnable());
    EXPECT_EQ(field->height(), 22);
    EXPECT_EQ(box()->objectName(), "txtTextbox");
}

// The property takes any value without keeping it: positive, zero or negative, it reads 0.
TEST_F(TextboxTest, RessourceIdReadsZeroAfterAnyAssignment)
{
    for (int value : {5, 0, -3}) {
        field->setRessourceID(value);
        EXPECT_EQ(field->RessourceID(), 0);
    }
}

TEST_F(TextboxTest, LayoutFollowsCaptionAndButton)
{
    window.show();
    field->resize(300, 22);
    EXPECT_EQ(box()->x(), 148);
    EXPECT_EQ(field->button()->x() + field->button()->width(), field->width());
    // A gap of 4 pixels stays between the input and the button.
    EXPECT_EQ(box()->x() + box()->width() + 4, field->button()->x());
    field->setShowLabel(false);
    EXPECT_EQ(box()->x(), 0);
    // With the label hidden the indentation reads 0 and not the 2220 of a new field.
    EXPECT_EQ(field->Indentation(), 0);
    field->setButtonCaption(QString());
    // Asks whether the button would be visible within the field, whatever the state of the window.
    // Its space and the gap go to the input.
    EXPECT_FALSE(field->button()->isVisibleTo(field));
    EXPECT_EQ(box()->width(), field->width());
}

TEST_F(TextboxTest, TextBeforeControlSitsLeftOfTheInput)
{
    window.show();
    // "XXXX" counts as no text: the label stays hidden.
    field->setTextBeforeControl("XXXX");
    EXPECT_FALSE(field->findChild<QLabel *>("lblBeforeControl")->isVisibleTo(field));
    field->setTextBeforeControl("bis");
    auto *label = field->findChild<QLabel *>("lblBeforeControl");
    EXPECT_TRUE(label->isVisibleTo(field));
    EXPECT_EQ(label->x() + label->width() + 4, box()->x());
}

TEST_F(TextboxTest, TypSwapsTheInputAndLosesTheText)
{
    field->setText("abc");
    field->setTyp(1);
    ASSERT_NE(field->comboBox(), nullptr);
    // The accessors tell the types apart: the one for the input not in use returns null. Code that
    // switches the type must therefore fetch its pointers again.
    EXPECT_EQ(field->textBox(), nullptr);
    EXPECT_EQ(field->comboBox()->objectName(), "cboCombo");
    EXPECT_EQ(field->Text(), "");
    field->setTyp(0);
    EXPECT_NE(field->textBox(), nullptr);
    // The former combo box has to be gone from the children, not just hidden.
    EXPECT_EQ(field->findChildren<QComboBox *>().size(), 0);
}

TEST_F(TextboxTest, ComboJumpsToTheFirstEntryOfARefusedLetter)
{
    field->setTyp(1);
    field->setInputFormat(4);
    field->comboBox()->addItems({"Anna", "berta", "Bernd"});
    field->comboBox()->setCurrentIndex(0);
    // Letters are compared without regard to case, so B finds "berta" in front of "Bernd". The
    // second key searches from the start again and does not step on to "Bernd".
    QTest::keyClick(field->comboBox(), 'B');
    EXPECT_EQ(field->Text(), "berta");
    QTest::keyClick(field->comboBox(), 'b');
    EXPECT_EQ(field->Text(), "berta");
}

TEST_F(TextboxTest, NotNullMakesTheCaptionBold)
{
    field->setNotNull(true);
    EXPECT_TRUE(field->findChild<QLabel *>("lblBeschriftung")->font().bold());
    EXPECT_TRUE(field->NotNull());
}

TEST_F(TextboxTest, AFieldWithoutInputReportsToTheErrorSink)
{
    clsErrors errors;
    basAllgemein::setErrors(&errors);
    // Type 2 creates no input at all, so input() returns null.
    field->setTyp(2);
    EXPECT_EQ(field->input(), nullptr);
    EXPECT_EQ(field->Text(), "");
    field->setText("x");
    // One entry for reading the text and one for assigning it. Both return normally, with an empty
    // text for the read.
    EXPECT_EQ(errors.Count(), 2);
    // Taken back before the local object goes out of scope, because the sink is only a pointer to
    // it.
    basAllgemein::setErrors(nullptr);
}

TEST_F(TextboxTest, SwitchingWindowsIsNoLeaving)
{
    field->setInputFormat(3);
    // 31 February, which real leaving would empty and warn about. The text staying and no message
    // appearing shows that the check did not run.
    field->setText("3102");
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(box(), &out);
    EXPECT_EQ(field->Text(), "3102");
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(TextboxTest, DestroyingAFocusedFieldChecksNothing)
{
    field->setInputFormat(3);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, testtime::bound(5000)));
    box()->setFocus();
    QTest::keyClicks(box(), "3102");
    // Deletes the field while it has the focus and an invalid date, so the loss of focus must not
    // start the date check. The field removes itself from the window, which therefore does not
    // delete it a second time.
    delete field;
    field = nullptr;
    // Lets events that are still queued run before the messages are checked.
    QTest::qWait(10);
    EXPECT_TRUE(messages.isEmpty());
}

} // namespace
