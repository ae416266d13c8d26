// The pick list dialog over a club's postal codes: columns from the display fields, searching with its wrap
// question, pre-selection and what OK, a double click and "Abbrechen" hand back.

#include "ClubFixture.h"
#include "controls/basisTextbox.h"
#include "controls/fAuswahlPicker.h"
#include "PickListMessages.h"
#include "platform/DataGrid.h"
#include "platform/MessageBoxes.h"

#include <deque>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

namespace {

// One call of the message box as the handler received it. The style combines buttons, icon and
// default button in one number, so it is compared as a whole.
struct Message
{
    QString text;
    int style;
    QString title;
};

// Records every message and answers from a script (No when the script has run out).
class ScriptedMessages
{
public:
    // Replaces the message box handler for the lifetime of this object and keeps the earlier one.
    // The handler captures this, so the object must stay where it is until its destructor has put
    // the earlier handler back.
    ScriptedMessages()
    {
        m_previous = platform::setMessageBoxHandler([this](const QString &text, int style, const QString &title) {
            shown.push_back({text, style, title});
            // A question nobody scripted is answered with No instead of waiting for a user, and it
            // still appears in shown, where a test can find it.
            if (answers.empty())
                return int(platform::vbNo);
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }
    ~ScriptedMessages() { platform::setMessageBoxHandler(m_previous); }

    // Kept in the order of the calls over the whole test; a test that loads repeatedly has to
    // clear it itself if it counts messages per round.
    std::vector<Message> shown;
    // Used up from the front, one answer per box. Boxes with only an OK button take one as well.
    std::deque<int> answers;

private:
    platform::MessageBoxHandler m_previous;
};

// Gives each test six towns and a dialog that is not loaded yet, so that a test can choose its own
// query and fields through load.
class PickList : public ClubFixture
{
protected:
    void SetUp() override
    {
        ClubFixture::SetUp();
        // Rows already in the table would change the row counts and could collide with the IDs
        // assigned below.
        execute(QStringLiteral("DELETE FROM PLZ"));
        // Three names begin with "ber", one of them in lower case, so repeated searches have
        // something to step through. The codes are not in the order of the names, so a search by
        // number cannot rely on sorted values.
        const QList<std::pair<QString, QString>> towns = {{"52062", "Aachen"}, {"50126", "Bergheim"},
                                                          {"10115", "Berlin"}, {"16321", "bernau"},
                                                          {"53111", "Bonn"},   {"50667", "Köln"}};
        // The IDs follow the order of this list: Aachen is 1 and Bonn is 5, the keys that the
        // tests expect back.
        int id = 1;
        for (const auto &[code, name] : towns)
            execute(QStringLiteral("INSERT INTO PLZ (ID, PLZ, NAME) VALUES (?, ?, ?)"), {id++, code, name});
    }

    // Loaded as every caller does it: LoadData, Rebind, shown (here without waiting for it).
    void load(const QString &sql = QStringLiteral("SELECT NAME, PLZ, ID FROM PLZ ORDER BY NAME"),
              const QString &returnField = QStringLiteral("NAME"), const QString &key = QStringLiteral("ID"),
              const QString &display = QStringLiteral("NAME;Ort|PLZ;PLZ"))
    {
        picker.LoadData(sql, returnField, key, display);
        picker.Rebind();
        picker.show();
    }

    // Replaces the search text and calls the button's handler directly. The current row stays as
    // it is, so repeated calls continue the same search.
    void search(const QString &text)
    {
        picker.txtsuchen()->setText(text);
        picker.cmdSuchen_Click();
    }

    // Reads the town of the current row by column key, so it works whatever the order of the
    // columns.
    QString currentName() const { return picker.Grid()->CellText(picker.Grid()->Row(), QStringLiteral("NAME")); }

    // Declared before the picker and so created first and destroyed last: the script is in place
    // for the dialog's whole life.
    ScriptedMessages messages;
    fAuswahlPicker picker;
};

} // namespace

// The display fields are separated by bars, each with field and caption split by a semicolon.
// "ohne Trenner" has no semicolon and gives no column, so two shown columns remain and the key ID
// is added as a hidden third.
TEST_F(PickList, DisplayFieldsGiveShownColumnsSearchColumnsAndAHiddenKey)
{
    load(QStringLiteral("SELECT NAME, PLZ, ID FROM PLZ ORDER BY NAME"), QStringLiteral("NAME"), QStringLiteral("ID"),
         QStringLiteral("NAME;Ort|ohne Trenner|PLZ;nr"));
    platform::DataGrid *grid = picker.Grid();
    // An assertion that stops the test, because the columns read below would not exist with a
    // smaller count. Columns and rows are numbered from 1.
    ASSERT_EQ(grid->ColumnCount(), 3);
    EXPECT_EQ(grid->Column(1)->Caption(), QStringLiteral("Ort"));
    EXPECT_TRUE(grid->Column(1)->Visible());
    EXPECT_EQ(grid->Column(2)->Key(), QStringLiteral("PLZ"));
    EXPECT_EQ(grid->Column(2)->SortType(), platform::DataGridSortType::Numeric);
    EXPECT_EQ(grid->Column(3)->Key(), QStringLiteral("ID"));
    EXPECT_FALSE(grid->Column(3)->Visible());

    // The hidden key is not offered for searching; the list shows the captions, not the field
    // names.
    ASSERT_EQ(picker.cboSpalte()->count(), 2);
    EXPECT_EQ(picker.cboSpalte()->itemText(0), QStringLiteral("Ort"));
    EXPECT_EQ(picker.cboSpalte()->itemText(1), QStringLiteral("nr"));
    EXPECT_EQ(picker.cboSpalte()->currentText(), QStringLiteral("Ort"));

    EXPECT_EQ(grid->ItemCount(), 6);
    EXPECT_EQ(grid->Row(), 1);
    // Loading makes the first row current, so both selected values can be read before anything is
    // chosen. Cancel is what tells a caller whether they count.
    EXPECT_EQ(picker.SelectedKeyField(), QStringLiteral("1"));
    EXPECT_EQ(picker.SelectedReturnField(), QStringLiteral("Aachen"));
    EXPECT_TRUE(picker.Cancel());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PickList, ADisplayedKeyGetsNoHiddenColumnAndTheFieldCatalogueLists)
{
    load(QStringLiteral("SELECT CAPTION, SPARTE,ID  from FELDER WHERE KZSELEKTIERBAR=TRUE ORDER BY CAPTION ASC"),
         QStringLiteral("CAPTION"), QStringLiteral("ID"), QStringLiteral("CAPTION;Name|SPARTE;Bereich"));
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
    ASSERT_EQ(picker.Grid()->ColumnCount(), 3);
    EXPECT_FALSE(picker.Grid()->Column(QStringLiteral("ID"))->Visible());
    EXPECT_EQ(picker.cboSpalte()->currentText(), QStringLiteral("Name"));
    // Counted with the same condition as the query, so the test holds when the field catalogue
    // grows.
    const int rows = scalar(QStringLiteral("SELECT COUNT(*) FROM FELDER WHERE KZSELEKTIERBAR=TRUE")).toInt();
    EXPECT_EQ(picker.Grid()->ItemCount(), rows);

    // The key is passed as "id" while the display fields name "ID". The match ignores case, so no
    // third column is added. LoadData alone is enough to set up the columns.
    fAuswahlPicker shownKey;
    shownKey.LoadData(QStringLiteral("SELECT ID, NAME FROM PLZ"), QStringLiteral("NAME"), QStringLiteral("id"),
                      QStringLiteral("ID;Nummer|NAME;Ort"));
    EXPECT_EQ(shownKey.Grid()->ColumnCount(), 2);
}

// Loading puts the dialog on Aachen, which does not match; the searches then step through rows 2,
// 3 and onward.
TEST_F(PickList, SearchFindsRowsByTheirBeginningInAnyCaseAndOffersToStartOver)
{
    load();
    // Each "Suchen" goes on below the row the last one found.
    search(QStringLiteral("ber"));
    EXPECT_EQ(currentName(), QStringLiteral("Bergheim"));
    search(QStringLiteral("ber"));
    EXPECT_EQ(currentName(), QStringLiteral("Berlin"));
    search(QStringLiteral("BER"));
    EXPECT_EQ(currentName(), QStringLiteral("bernau"));
    EXPECT_TRUE(messages.shown.empty());

    // No further match: the row stays, and No keeps it.
    messages.answers = {platform::vbNo};
    search(QStringLiteral("ber"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, NotFound);
    // The second button, No, is the default: pressing Enter on the question keeps the row that was
    // found last.
    EXPECT_EQ(messages.shown[0].style, platform::vbYesNo | platform::vbInformation | platform::vbDefaultButton2);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Hinweis"));
    EXPECT_EQ(currentName(), QStringLiteral("bernau"));
    // Asked again, not stuck on the row that was found last.
    messages.answers = {platform::vbNo};
    search(QStringLiteral("ber"));
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(currentName(), QStringLiteral("bernau"));

    // Yes goes to the top without searching; the next search starts there.
    messages.answers = {platform::vbYes};
    search(QStringLiteral("ber"));
    // Row 1 is Aachen, which does not begin with "ber": the jump to the top is no search result.
    // Only the next search moves on to Bergheim.
    EXPECT_EQ(picker.Grid()->Row(), 1);
    EXPECT_EQ(messages.shown.size(), 3u);
    search(QStringLiteral("ber"));
    EXPECT_EQ(currentName(), QStringLiteral("Bergheim"));
}

TEST_F(PickList, SearchCases)
{
    struct Case
    {
        const char *column;
        const char *text;
        const char *expected; // the name of the found row; nullptr: the question, and the first row stays
    };
    const Case cases[] = {
        {"Ort", "Bonn", "Bonn"},     // equal, ignoring case
        {"Ort", "köl", "Köln"},      // umlauts compare as letters
        {"Ort", "aachen", "Aachen"}, // the current first row is itself a candidate
        {"Ort", "x", nullptr},       //
        {"PLZ", "53111", "Bonn"},    // a number found by equality
        {"PLZ", "51", "Aachen"},     // a number: the first row from the current one on at least as large
        {"PLZ", "99999", nullptr},   //
    };
    // Each round loads again, because a search starts from the current row and would otherwise
    // depend on the case before it.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.text);
        load();
        picker.SetSearchCombo(QString::fromUtf8(c.column));
        // Cleared after loading and before searching, so only messages of this search are counted.
        messages.shown.clear();
        search(QString::fromUtf8(c.text));
        if (c.expected) {
            EXPECT_EQ(currentName(), QString::fromUtf8(c.expected));
            EXPECT_TRUE(messages.shown.empty());
        } else {
            // Stops the whole test on failure, since the next line reads the first message.
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, NotFound);
            EXPECT_EQ(picker.Grid()->Row(), 1);
        }
    }
}

// With an empty text the dialog asks for one and does not search; it would otherwise match each
// row by its beginning.
TEST_F(PickList, AnEmptySearchTextAsksForOneAndEnterSearchesWithoutClosing)
{
    load();
    search(QString());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Bitte geben Sie einen Suchbegriff ein."));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Hinweis"));

    picker.txtsuchen()->setText(QStringLiteral("bo"));
    // Enter in the search field has to search only. If it also triggered OK, the dialog would
    // close and Cancel would turn false.
    QTest::keyClick(picker.txtsuchen()->textBox(), Qt::Key_Return);
    EXPECT_EQ(currentName(), QStringLiteral("Bonn"));
    EXPECT_TRUE(picker.isVisible());
    EXPECT_TRUE(picker.Cancel());
}

TEST_F(PickList, SetSearchComboChoosesByCaptionInAnyCase)
{
    load();
    picker.SetSearchCombo(QStringLiteral("plz"));
    EXPECT_EQ(picker.cboSpalte()->currentText(), QStringLiteral("PLZ"));
    // No column has this caption, so the choice made before stays instead of falling back to the
    // first entry.
    picker.SetSearchCombo(QStringLiteral("Land"));
    EXPECT_EQ(picker.cboSpalte()->currentText(), QStringLiteral("PLZ"));
}

TEST_F(PickList, PreSelectFindsTheRowQuietly)
{
    struct Case
    {
        const char *column;
        const char *value;
        const char *expected;
    };
    // With KEINEAHNUNG as the column the value is compared with the beginning of the names: "bo"
    // finds Bonn. A value without a match, an empty value, an empty column and an unknown column
    // all leave the first row current.
    const Case cases[] = {
        {"KEINEAHNUNG", "bo", "Bonn"},    {"KEINEAHNUNG", "Berl", "Berlin"},
        {"KEINEAHNUNG", "xyz", "Aachen"}, {"PLZ", "50667", "Köln"},
        {"NAME", "", "Aachen"},           {"", "Bonn", "Aachen"},
        {"FEHLT", "Bonn", "Aachen"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.value);
        load();
        // Must follow the loading, which would put the first row back.
        picker.PreSelect(QString::fromUtf8(c.column), QString::fromUtf8(c.value));
        EXPECT_EQ(currentName(), QString::fromUtf8(c.expected));
    }
    // Checked once for all rounds, since nothing clears the list in between: a failed
    // pre-selection raises no question, unlike a failed search.
    EXPECT_TRUE(messages.shown.empty());

    // The dialog opens on the pre-selected row, and "Suchen" goes on from it.
    load();
    picker.PreSelect(QStringLiteral("KEINEAHNUNG"), QStringLiteral("Berg"));
    // The pre-selected row is itself a candidate, so "ber" stays on Bergheim. After a search had
    // found that row, the same text would go on to Berlin.
    search(QStringLiteral("ber"));
    EXPECT_EQ(currentName(), QStringLiteral("Bergheim"));
}

TEST_F(PickList, OkTakesTheCurrentRowAndReturnsSeveralFieldsWithBars)
{
    // Several return fields are separated by bars. The result then has a bar behind each value,
    // also the last, giving "53111|Bonn|"; splitting it at the bars leaves an empty last part. A
    // single return field comes back without a bar.
    load(QStringLiteral("SELECT PLZ, NAME, ID FROM PLZ ORDER BY NAME"), QStringLiteral("PLZ|NAME"),
         QStringLiteral("ID"), QStringLiteral("PLZ;PLZ|NAME;NAME"));
    picker.PreSelect(QStringLiteral("NAME"), QStringLiteral("Bonn"));
    picker.cmdOK_Click();
    EXPECT_FALSE(picker.Cancel());
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(picker.SelectedKeyField(), QStringLiteral("5"));
    EXPECT_EQ(picker.SelectedReturnField(), QStringLiteral("53111|Bonn|"));
}

TEST_F(PickList, EnterInTheGridChoosesLikeOk)
{
    load();
    // The third name in order is Berlin. Enter goes to the grid's view here, where it chooses,
    // while in the search field it only searches.
    picker.Grid()->setRow(3);
    QTest::keyClick(picker.Grid()->View(), Qt::Key_Return);
    EXPECT_FALSE(picker.Cancel());
    EXPECT_EQ(picker.SelectedReturnField(), QStringLiteral("Berlin"));
}

TEST_F(PickList, AnEmptyResultRefusesOkAndCancelsWithAbbrechen)
{
    // The other arguments keep their defaults, so the empty result is the only difference from a
    // normal load.
    load(QStringLiteral("SELECT NAME, PLZ, ID FROM PLZ WHERE NAME = 'Nirgendwo'"));
    EXPECT_EQ(picker.Grid()->ItemCount(), 0);
    picker.cmdOK_Click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, NothingMarked);
    EXPECT_EQ(messages.shown[0].style, platform::vbInformation);
    // A refused OK must neither close the dialog nor count as a choice, so the user can still
    // leave it with "Abbrechen".
    EXPECT_TRUE(picker.isVisible());
    EXPECT_TRUE(picker.Cancel());

    picker.cmdAbbrechen_Click();
    EXPECT_TRUE(picker.Cancel());
    EXPECT_FALSE(picker.isVisible());
}

TEST_F(PickList, ClosingTheWindowCancelsEvenAfterAChoice)
{
    load();
    picker.cmdOK_Click();
    ASSERT_FALSE(picker.Cancel());
    // The dialog object is used a second time while Cancel is still false from the first choice.
    // Closing has to set it again, or a caller would take the old row as a new choice.
    picker.show();
    picker.close();
    EXPECT_TRUE(picker.Cancel());
}

TEST_F(PickList, WithoutTheKeyFieldOkRefusesButADoubleClickOnARowTakesIt)
{
    // The query has no ID, although load still names ID as the key field. The key therefore stays
    // empty, and OK takes an empty key as nothing marked.
    load(QStringLiteral("SELECT NAME, PLZ FROM PLZ ORDER BY NAME"));
    EXPECT_EQ(picker.SelectedKeyField(), QString());
    picker.cmdOK_Click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, NothingMarked);
    ASSERT_TRUE(picker.Cancel());

    QTreeView *view = picker.Grid()->View();
    // The model counts from 0, so index 1 is the grid's row 2, Bergheim. visualRect gives viewport
    // coordinates, which is why the double click goes to the viewport and not to the view.
    const QPoint onRow2 = view->visualRect(view->model()->index(1, 0)).center();
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, onRow2);
    EXPECT_FALSE(picker.Cancel());
    EXPECT_EQ(picker.SelectedReturnField(), QStringLiteral("Bergheim"));
    // A double click does not ask for a key, so a caller can get a choice with a return value but
    // an empty key.
    EXPECT_EQ(picker.SelectedKeyField(), QString());
}

TEST_F(PickList, ADoubleClickBelowTheRowsChoosesNothing)
{
    load();
    // High enough for free space below the six rows; the click lands there, five pixels above the
    // lower edge.
    picker.resize(500, 600);
    QTreeView *view = picker.Grid()->View();
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, QPoint(10, view->viewport()->height() - 5));
    EXPECT_TRUE(picker.Cancel());
    EXPECT_TRUE(picker.isVisible());
}

TEST_F(PickList, AFailingQueryIsShownAndLeavesAnEmptyList)
{
    load(QStringLiteral("SELECT NAME FROM GIBTESNICHT"));
    ASSERT_FALSE(messages.shown.empty());
    // Only the last message is checked, so others may come before it.
    const Message &last = messages.shown.back();
    EXPECT_TRUE(last.text.startsWith(QStringLiteral("Es ist ein Fehler aufgetreten: "))) << last.text.toStdString();
    EXPECT_EQ(last.style, platform::vbCritical);
    EXPECT_EQ(last.title, QStringLiteral("Fehler"));
    EXPECT_EQ(picker.Grid()->ItemCount(), 0);
    // The failure was wanted here, so the recorded errors are emptied before the fixture is torn
    // down.
    errors.Clear();
}
