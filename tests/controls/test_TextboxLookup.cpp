// The look-up button of the input field: the pick list over a club's postal codes (pre-selection on the current
// text, searching with its wrap question, the value and key taken back, the host's say through UseDefault) and the
// date picker of date fields. Every dialog is played by a script through the modal seam.

#include "ClubFixture.h"
#include "controls/basisTextbox.h"
#include "controls/fAuswahlPicker.h"
#include "controls/fDatePicker.h"
#include "PickListMessages.h"
#include "platform/BasicConversions.h"
#include "platform/DataGrid.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"

#include <deque>
#include <QComboBox>
#include <QDate>
#include <QPushButton>

namespace {

// Plays every modal form with the current script and records which forms were shown; answers messages from a
// list (No when it has run out) and records them.
class Seams
{
public:
    // Both handlers hold a pointer to this object. The handlers they replace are kept, so that the
    // destructor can put them back.
    Seams()
    {
        m_previousForm = platform::setFormHandler([this](QDialog &form) {
            shownForms << form.objectName();
            // The script is looked up at each form, so a test may change it between two presses.
            // Without a script the form is only recorded.
            if (user)
                user(form);
        });
        m_previousBox = platform::setMessageBoxHandler([this](const QString &text, int, const QString &) {
            // The text is noted before an answer is looked for, so a question with no scripted
            // answer still shows up in the list.
            messages << text;
            if (answers.empty())
                return int(platform::vbNo);
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }
    // The installed handlers must not outlive this object, because they write into its lists.
    ~Seams()
    {
        platform::setFormHandler(std::move(m_previousForm));
        platform::setMessageBoxHandler(std::move(m_previousBox));
    }

    std::function<void(QDialog &)> user;
    QStringList shownForms;
    QStringList messages;
    std::deque<int> answers;

private:
    platform::FormHandler m_previousForm;
    platform::MessageBoxHandler m_previousBox;
};

// Reads the NAME column of the grid's current row, so the query behind the picker has to deliver a
// column of that name.
QString currentTown(fAuswahlPicker &picker)
{
    return conv::CStr(picker.Grid()->Value(QStringLiteral("NAME")));
}

// The events of a button press, with their items, in the order they arrive.
class LookupLog
{
    QObject context; // the handlers go with the log

public:
    // The handlers only append to one list, so its order is the order in which the field raises
    // its events. keepTextAt is read when an event arrives and can therefore be set after the log
    // is made.
    explicit LookupLog(basisTextbox *field)
    {
        // The layer and the cancel flag come by reference and are left as they are, so logging
        // does not influence the look-up.
        QObject::connect(field, &basisTextbox::BeforeButtonClick, &context,
                         [this](clsDbLayer *&, bool &) { events << "BeforeButtonClick"; });
        // In a pick list this event carries the key, while FieldsSelected carries the return
        // value: for Bonn they are 14 and the name. Setting useDefault to false tells the field
        // not to write its text.
        QObject::connect(field, &basisTextbox::ItemSelected, &context, [this](const QVariant &item, bool &useDefault) {
            events << "ItemSelected " + conv::CStr(item);
            if (keepTextAt == "ItemSelected")
                useDefault = false;
        });
        QObject::connect(field, &basisTextbox::FieldsSelected, &context,
                         [this](const QVariant &item, bool &useDefault) {
                             events << "FieldsSelected " + conv::CStr(item);
                             if (keepTextAt == "FieldsSelected")
                                 useDefault = false;
                         });
        // The date is logged in ISO form, so the expected events do not depend on how the field
        // formats its text.
        QObject::connect(field, &basisTextbox::DateSelected, &context, [this](const QVariant &item, bool &useDefault) {
            events << "DateSelected " + item.toDate().toString(Qt::ISODate);
            if (keepTextAt == "DateSelected")
                useDefault = false;
        });
        QObject::connect(field, &basisTextbox::ButtonClick, &context, [this] { events << "ButtonClick"; });
        QObject::connect(field, &basisTextbox::Change, &context, [this] { events << "Change"; });
        QObject::connect(field, &basisTextbox::AfterButtonClick, &context, [this] { events << "AfterButtonClick"; });
    }
    QStringList events;
    // The event in which the host keeps its own text (UseDefault false); empty: never.
    QString keepTextAt;
};

class TextboxLookup : public ClubFixture
{
protected:
    // The base fixture comes first because execute needs its database. PLZ is emptied so that the
    // rows and IDs below are the whole table.
    void SetUp() override
    {
        ClubFixture::SetUp();
        execute(QStringLiteral("DELETE FROM PLZ"));
        const QList<std::pair<QString, QString>> towns = {
            {"52062", "Aachen"}, {"50126", "Bergheim"}, {"10115", "Berlin"}, {"53111", "Bonn"}, {"50667", "Köln"}};
        // The IDs run from 11 for Aachen to 15 for Köln; the tests compare Caption2 and TagValue
        // with them.
        int id = 11;
        for (const auto &[code, name] : towns)
            execute(QStringLiteral("INSERT INTO PLZ (ID, PLZ, NAME) VALUES (?, ?, ?)"), {id++, code, name});
        field = std::make_unique<basisTextbox>();
        // The order by ID makes Aachen the first row, which is where the list opens when nothing
        // matches.
        field->setAuswahlSQL(QStringLiteral("SELECT NAME, PLZ, ID FROM PLZ ORDER BY ID"));
        field->setAuswahlReturnField(QStringLiteral("NAME"));
        field->setAuswahlReturnKeyField(QStringLiteral("ID"));
        // Each pair names a query column and then its heading. ID is not displayed, yet it still
        // supplies the key.
        field->setAuswahlDisplayFields(QStringLiteral("NAME;Ort|PLZ;PLZ"));
    }
    void TearDown() override
    {
        // The field goes first, while everything the base fixture has set up is still there.
        field.reset();
        ClubFixture::TearDown();
    }

    // The user of the pick list: sees the row it opened on, then presses OK.
    void pickWithOk()
    {
        // The script stays in force for later presses of the same test. The cast is unchecked, so
        // it may only be used where the button opens the pick list.
        seams.user = [this](QDialog &form) {
            auto &picker = static_cast<fAuswahlPicker &>(form);
            // Read before OK is pressed, so it is the row the pre-selection chose.
            openedOn = currentTown(picker);
            picker.cmdOK_Click();
        };
    }

    Seams seams;
    std::unique_ptr<basisTextbox> field;
    QString openedOn;
};

} // namespace

TEST_F(TextboxLookup, PickListOpensOnTheCurrentTextAndHandsBackValueAndKey)
{
    // The search ignores case and accepts the beginning of a name: "bo" skips Bergheim and Berlin
    // and stops at Bonn, ID 14.
    field->setText(QStringLiteral("bo"));
    // Set by hand, so the check at the end shows that the look-up does not clear the flag.
    field->setIsDirty(true);
    // Created after setText, so that the Change of the preparation is not in the list.
    LookupLog log(field.get());
    pickWithOk();
    field->pressButton();

    EXPECT_EQ(seams.shownForms, QStringList{"fAuswahlPicker"});
    EXPECT_EQ(openedOn, QStringLiteral("Bonn"));
    EXPECT_EQ(field->Text(), QStringLiteral("Bonn"));
    EXPECT_EQ(field->Caption2(), QStringLiteral("14"));
    EXPECT_EQ(field->TagValue(), QStringLiteral("14"));
    // The key is announced before the value, and Change follows only after both, when the host has
    // had its chance to refuse the text.
    EXPECT_EQ(log.events, (QStringList{"BeforeButtonClick", "ItemSelected 14", "FieldsSelected Bonn", "Change",
                                       "AfterButtonClick"}));
    // The pre-selection stays with the field; the result is no typing of the user's.
    EXPECT_EQ(field->PreSelectValue(), QStringLiteral("bo"));
    // The test sets no column name, so this is what the field holds by itself. The search for the
    // name worked all the same.
    EXPECT_EQ(field->PreSelectColumnName(), QStringLiteral("KEINEAHNUNG"));
    EXPECT_TRUE(field->IsDirty());
    EXPECT_TRUE(seams.messages.isEmpty());
}

TEST_F(TextboxLookup, PreSelectionSearchesTheNamedColumnAndLeavesTheFirstRowWithoutAMatch)
{
    pickWithOk();
    field->setPreSelectColumnName(QStringLiteral("PLZ"));
    field->setText(QStringLiteral("10115"));
    field->pressButton();
    EXPECT_EQ(openedOn, QStringLiteral("Berlin"));
    // The column name stays set from one press to the next, so it has to be switched back before
    // searching for a town.
    field->setPreSelectColumnName(QStringLiteral("NAME"));
    field->setText(QStringLiteral("kö"));
    field->pressButton();
    EXPECT_EQ(openedOn, QStringLiteral("Köln"));

    // No town begins like this, so the list stays on its first row. OK then takes that row, and
    // Aachen replaces the typed text without any message.
    field->setText(QStringLiteral("Zwickau"));
    field->pressButton();
    EXPECT_EQ(openedOn, QStringLiteral("Aachen"));
    EXPECT_EQ(field->Text(), QStringLiteral("Aachen"));
    EXPECT_TRUE(seams.messages.isEmpty());
}

TEST_F(TextboxLookup, SearchInThePickListWrapsAfterTheScriptedQuestion)
{
    // Written in lower case on purpose: the column PLZ is still found and preset in the picker's
    // column box.
    field->SearchComboAuswahl = QStringLiteral("plz");
    // One answer is enough, since only the third search runs past the last match.
    seams.answers = {platform::vbYes};
    QStringList found;
    QString searchColumn;
    seams.user = [&](QDialog &form) {
        auto &picker = static_cast<fAuswahlPicker &>(form);
        searchColumn = picker.cboSpalte()->currentText();
        // The first entry is the town column; "ber" could not match any of the postal codes.
        picker.cboSpalte()->setCurrentIndex(0);
        picker.txtsuchen()->setText(QStringLiteral("ber"));
        for (int i = 0; i < 3; ++i) {
            // The second press goes on behind Bergheim and reaches Berlin. The third finds nothing
            // after Berlin and raises the question.
            picker.cmdSuchen_Click();
            found << currentTown(picker);
        }
        picker.cmdOK_Click();
    };
    field->pressButton();

    EXPECT_EQ(searchColumn, QStringLiteral("PLZ"));
    // Two matches, then the question; Yes starts over on the first row, which OK takes.
    EXPECT_EQ(found, (QStringList{"Bergheim", "Berlin", "Aachen"}));
    EXPECT_EQ(seams.messages, QStringList{NotFound});
    EXPECT_EQ(field->Text(), QStringLiteral("Aachen"));
    EXPECT_EQ(field->Caption2(), QStringLiteral("11"));
}

TEST_F(TextboxLookup, HostKeepingItsTextStillGetsTheKey)
{
    // The host refuses the text once in each event. "Berl" fits only Berlin, so the key has to be
    // 13 both times.
    for (const QString stage : {"ItemSelected", "FieldsSelected"}) {
        field->setText(QStringLiteral("Berl"));
        // Emptied so that the second pass cannot succeed with the key left by the first.
        field->setCaption2(QString());
        // A new log for each pass: when the old one is destroyed its connections end, so its
        // refusal does not act in the next pass.
        LookupLog log(field.get());
        log.keepTextAt = stage;
        pickWithOk();
        field->pressButton();
        EXPECT_EQ(field->Text(), QStringLiteral("Berl")) << stage.toStdString();
        EXPECT_EQ(field->Caption2(), QStringLiteral("13")) << stage.toStdString();
        EXPECT_EQ(field->TagValue(), QStringLiteral("13")) << stage.toStdString();
        // FieldsSelected follows even when ItemSelected kept the text.
        EXPECT_TRUE(log.events.contains(QStringLiteral("FieldsSelected Berlin"))) << stage.toStdString();
        // Change belongs to the writing of the text, which did not take place.
        EXPECT_FALSE(log.events.contains(QStringLiteral("Change"))) << stage.toStdString();
    }
}

TEST_F(TextboxLookup, CancelOrAbbrechenChangesNothing)
{
    field->setText(QStringLiteral("Köln"));
    field->setCaption2(QStringLiteral("15"));

    LookupLog log(field.get());
    // Cancelling in this event stops the look-up before a form is made, yet AfterButtonClick is
    // still raised.
    QObject::connect(field.get(), &basisTextbox::BeforeButtonClick, [](clsDbLayer *&, bool &cancel) { cancel = true; });
    field->pressButton();
    EXPECT_TRUE(seams.shownForms.isEmpty());
    EXPECT_EQ(log.events, (QStringList{"BeforeButtonClick", "AfterButtonClick"}));

    // The cancelling handler stays connected to the first field, so the second half needs a field
    // of its own to get as far as the dialog.
    basisTextbox other;
    other.setAuswahlSQL(field->AuswahlSQL());
    other.setAuswahlReturnField(QStringLiteral("NAME"));
    other.setAuswahlReturnKeyField(QStringLiteral("ID"));
    other.setAuswahlDisplayFields(field->AuswahlDisplayFields());
    other.setText(QStringLiteral("Köln"));
    other.setCaption2(QStringLiteral("15"));
    LookupLog otherLog(&other);
    seams.user = [](QDialog &form) { static_cast<fAuswahlPicker &>(form).cmdAbbrechen_Click(); };
    other.pressButton();
    EXPECT_EQ(seams.shownForms, QStringList{"fAuswahlPicker"});
    EXPECT_EQ(otherLog.events, (QStringList{"BeforeButtonClick", "AfterButtonClick"}));
    EXPECT_EQ(other.Text(), QStringLiteral("Köln"));
    EXPECT_EQ(other.Caption2(), QStringLiteral("15"));
    // Setting Caption2 also set the tag, and closing the list with Abbrechen touches neither.
    EXPECT_EQ(other.TagValue(), QStringLiteral("15"));
}

TEST_F(TextboxLookup, HostSetsTheQueryAndTheDatabaseLayerJustBeforeTheLookUp)
{
    // The field has no query when the button is pressed. This works only because it reads the
    // query and the layer after BeforeButtonClick has returned.
    field->setAuswahlSQL(QString());
    QObject::connect(field.get(), &basisTextbox::BeforeButtonClick, [this](clsDbLayer *&layer, bool &) {
        // The pattern leaves 50126 and 50667. Ordered by code, Bergheim with ID 12 comes first,
        // and the field has no text that would pre-select another row.
        field->setAuswahlSQL(QStringLiteral("SELECT NAME, PLZ, ID FROM PLZ WHERE PLZ LIKE '50*' ORDER BY PLZ"));
        layer = &db();
    });
    pickWithOk();
    field->pressButton();
    EXPECT_EQ(seams.shownForms, QStringList{"fAuswahlPicker"});
    EXPECT_EQ(field->Text(), QStringLiteral("Bergheim"));
    EXPECT_EQ(field->Caption2(), QStringLiteral("12"));
    EXPECT_EQ(errors.Count(), 0) << errorText().toStdString();
}

// One set of look-up settings with the text and key expected after choosing Köln. The strings are
// UTF-8 and are converted with fromUtf8 because of the umlaut.
struct KeyCase
{
    const char *name;
    const char *returnField;
    const char *keyField;
    const char *display;
    const char *text;
    const char *caption2;
};
// GoogleTest finds this overload through the parameter's type and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const KeyCase &c, std::ostream *os)
{
    *os << c.name;
}

// The fixture itself has no parameters, so the parameter interface is added beside it.
class LookupKeyTable : public TextboxLookup, public ::testing::WithParamInterface<KeyCase>
{
};

// Where the return value is the key itself, or several columns, the field takes no key.
TEST_P(LookupKeyTable, ReturnColumnsAndKeyFieldDecideTextAndKey)
{
    const KeyCase &c = GetParam();
    // An old key is put in first, so an empty result proves that the look-up cleared it.
    field->setCaption2(QStringLiteral("99"));
    field->setAuswahlReturnField(QString::fromUtf8(c.returnField));
    field->setAuswahlReturnKeyField(QString::fromUtf8(c.keyField));
    field->setAuswahlDisplayFields(QString::fromUtf8(c.display));
    field->setText(QStringLiteral("Köln"));
    pickWithOk();
    field->pressButton();
    EXPECT_EQ(field->Text(), QString::fromUtf8(c.text)) << c.name;
    EXPECT_EQ(field->Caption2(), QString::fromUtf8(c.caption2)) << c.name;
    EXPECT_EQ(field->TagValue(), QString::fromUtf8(c.caption2)) << c.name;
}

// With two return columns, each value is followed by a bar, the last one too, which gives
// "Köln|50667|". The key 15 is still taken from ID there; only the case with PLZ in both roles
// ends without a key.
INSTANTIATE_TEST_SUITE_P(
    Definitions, LookupKeyTable,
    ::testing::Values(KeyCase{"separate key", "NAME", "ID", "NAME;Ort|PLZ;PLZ", "Köln", "15"},
                      KeyCase{"key is the return value", "PLZ", "PLZ", "NAME;Ort|PLZ;PLZ", "50667", ""},
                      KeyCase{"two return columns", "NAME|PLZ", "ID", "NAME;Ort|PLZ;PLZ", "Köln|50667|", "15"}));

TEST_F(TextboxLookup, WithoutAKeyFieldOkRefusesEveryRow)
{
    // Without a key column OK shows its message and hands nothing back, so the field behaves as
    // after a cancelled dialog: no selection event and no new text.
    field->setAuswahlReturnKeyField(QString());
    field->setText(QStringLiteral("Bonn"));
    pickWithOk();
    LookupLog log(field.get());
    field->pressButton();
    EXPECT_EQ(seams.messages, QStringList{NothingMarked});
    EXPECT_EQ(log.events, (QStringList{"BeforeButtonClick", "AfterButtonClick"}));
    EXPECT_EQ(field->Text(), QStringLiteral("Bonn"));
}

TEST_F(TextboxLookup, AFailingQueryOpensAnEmptyPickList)
{
    field->setAuswahlSQL(QStringLiteral("SELECT NAME, ID FROM GIBTESNICHT"));
    // Starts at a value no count can have, so that 0 proves the script really saw the grid.
    int rows = -1;
    seams.user = [&](QDialog &form) {
        rows = static_cast<fAuswahlPicker &>(form).Grid()->ItemCount();
        static_cast<fAuswahlPicker &>(form).cmdAbbrechen_Click();
    };
    field->pressButton();
    EXPECT_EQ(rows, 0);
    // Has to be an ASSERT, because first() must not be called on an empty list.
    ASSERT_FALSE(seams.messages.isEmpty());
    EXPECT_TRUE(seams.messages.first().startsWith(QStringLiteral("Es ist ein Fehler aufgetreten: ")));
}

TEST_F(TextboxLookup, ComboFieldsAndFieldsWithoutLookUpHandTheButtonToTheirHost)
{
    // This field still has its query from SetUp. In combo mode the button ignores it and raises
    // ButtonClick instead.
    field->setTyp(1);
    LookupLog log(field.get());
    field->pressButton();

    // The counterpart: not a combo, but without any query, so there is nothing to look up either.
    basisTextbox plain;
    LookupLog plainLog(&plain);
    plain.pressButton();

    EXPECT_TRUE(seams.shownForms.isEmpty());
    const QStringList handedOn{"BeforeButtonClick", "ButtonClick", "AfterButtonClick"};
    EXPECT_EQ(log.events, handedOn);
    EXPECT_EQ(plainLog.events, handedOn);
}

// ---- date fields ----

struct LookupDateCase
{
    const char *name;
    const char *text;
    // The date the picker is expected to show when it opens, not the one chosen in it.
    QDate openedOn;
};
void PrintTo(const LookupDateCase &c, std::ostream *os)
{
    *os << c.name;
}

// Date fields need no database, so this fixture does without the club.
class DateLookup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Fixes today as 13 December 2026, the date expected when the field's text gives none.
        platform::setFixedNow(QDateTime(QDate(2026, 12, 13), QTime(9, 30)));
        field.setInputFormat(3);
    }
    // Replaces the fixed time with a null one, so that it does not carry over into later tests.
    void TearDown() override { platform::setFixedNow(QDateTime()); }

    Seams seams;
    basisTextbox field;
};

class LookupDateTable : public DateLookup, public ::testing::WithParamInterface<LookupDateCase>
{
};

TEST_P(LookupDateTable, PickerOpensOnTheFieldsDateOrTodayAndHandsBackTheChoice)
{
    const LookupDateCase &c = GetParam();
    field.setText(QString::fromUtf8(c.text));
    LookupLog log(&field);
    QDate openedOn;
    seams.user = [&](QDialog &form) {
        auto &picker = static_cast<fDatePicker &>(form);
        // Has to be read before the script sets its own choice.
        openedOn = picker.SelectedDate();
        picker.setSelectedDate(QDate(2027, 1, 5));
        // The button is found by its object name, so renaming it in the dialog breaks this script.
        picker.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    };
    field.pressButton();
    EXPECT_EQ(seams.shownForms, QStringList{"fDatePicker"}) << c.name;
    EXPECT_EQ(openedOn, c.openedOn) << c.name;
    // The result has two-digit day and month and a four-digit year, whatever form the old text
    // had.
    EXPECT_EQ(field.Text(), QStringLiteral("05.01.2027")) << c.name;
    EXPECT_EQ(log.events, (QStringList{"BeforeButtonClick", "DateSelected 2027-01-05", "Change", "AfterButtonClick"}))
        << c.name;
}

// "1.2.26" is read day first, with the year as 2026. 31 February does not exist, so that text
// counts as no date and the picker opens on today, as for an empty field.
INSTANTIATE_TEST_SUITE_P(Texts, LookupDateTable,
                         ::testing::Values(LookupDateCase{"a date", "24.03.2025", QDate(2025, 3, 24)},
                                           LookupDateCase{"a short date", "1.2.26", QDate(2026, 2, 1)},
                                           LookupDateCase{"empty", "", QDate(2026, 12, 13)},
                                           LookupDateCase{"no date", "31.02.2026", QDate(2026, 12, 13)}));

TEST_F(DateLookup, AbbrechenOrAHostKeepingItsTextLeavesTheText)
{
    field.setText(QStringLiteral("24.03.2025"));
    LookupLog log(&field);
    seams.user = [](QDialog &form) { form.findChild<QPushButton *>(QStringLiteral("cmdAbbrechen"))->click(); };
    field.pressButton();
    EXPECT_EQ(log.events, (QStringList{"BeforeButtonClick", "AfterButtonClick"}));

    // The same log goes on collecting, so the checks below look for single events instead of
    // comparing the whole list.
    log.keepTextAt = QStringLiteral("DateSelected");
    // OK is pressed without changing the date, so the picker returns the field's own 24 March. The
    // event is raised, but the refusal keeps the text from being written.
    seams.user = [](QDialog &form) { form.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click(); };
    field.pressButton();
    EXPECT_EQ(field.Text(), QStringLiteral("24.03.2025"));
    EXPECT_TRUE(log.events.contains(QStringLiteral("DateSelected 2025-03-24")));
    EXPECT_FALSE(log.events.contains(QStringLiteral("Change")));
}
