// The editor's key and menu actions as a table of action and effect, with the dialogs they open answered by
// scripts; the header and footer parts the commands switch between; and the export, whose HTML shows member data
// as text.

#include "texts/TextEditorCommands.h"

#include "controls/basisTextbox.h"
#include "HostileFiles.h"
#include "LinkAtTheName.h"
#include "platform/FileDialogs.h"
#include "platform/RichTextIntake.h"
#include "platform/RichTextLimits.h"
#include "platform/RichTextPages.h"
#include "PngHead.h"
#include "PopplerTools.h"
#include "texts/commands/UndoKinds.h"
#include "WithScriptedDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextList>
#include <QTextTable>

#include <gtest/gtest.h>

namespace {

using texts::TextEditorCommands;

// One editor for one action: the letter, its edit and commands, and the scripted dialogs the action meets.
class EditorActions;

// One row of the action table: the letter it starts from, what is done to it, the text expected
// afterwards and further checks. The name also becomes the test's name, so two rows may not share
// one.
struct EditorAction
{
    // SetUp builds the letter from this value. For InTable it does not read selectFrom and
    // selectTo, so those rows leave them at 0.
    enum Start { Plain, WithField, InTable };
    const char *name;
    Start start;              // "Hallo Welt"; "Hallo <<NAME>> Welt" with the field at 6 to 14; a 2 x 2 table a b / c d
    int selectFrom, selectTo; // of the text before the action (the table: in cell d)
    // Runs once SetUp is through and the letter is marked unchanged. An ASSERT that fails inside
    // it leaves this function alone; the text is still compared and the check still runs.
    std::function<void(EditorActions &)> act;        // keys or a menu command with what its dialog is given
    // An empty string is compared like any other and stands for an empty letter; only nullptr
    // skips the comparison.
    const char *text;                                // the body's plain text afterwards; nullptr: not compared
    std::function<void(EditorActions &)> check = {}; // what else the action must have done
};

// The using declarations are in the public part because the table's lambdas and the helpers below
// work on the fixture from outside the class.
class EditorActions : public WithScriptedDialogs<::testing::TestWithParam<EditorAction>>
{
public:
    using WithScriptedDialogs::answers;
    using WithScriptedDialogs::formScript;
    using WithScriptedDialogs::formsShown;
    using WithScriptedDialogs::lastMessage;
    using WithScriptedDialogs::messages;

    // The order of these three members matters: the edit refers to the letter and the commands
    // refer to the edit, so each is made after what it refers to and destroyed before it.
    richtext::Document letter;
    richtext::RichTextEdit edit{letter};
    TextEditorCommands commands{edit};
    QTemporaryDir folder;
    // What the file dialog gives back. The handler reads it when the dialog is asked for, so an
    // action sets it before it runs its menu command, and may set another before the next one.
    QString chosenFile;

    // Runs a command by its name, as the menu does. A name the editor does not know makes run()
    // return false, so a misspelt command fails here with its name and not later through an
    // unchanged text.
    void menu(const char *command, const char *argument = "")
    {
        ASSERT_TRUE(commands.run(QString::fromLatin1(command), QString::fromLatin1(argument))) << command;
    }
    // Sends the keys straight to the edit, one press and release after the other and without
    // Shift, so Key_X types a small x.
    void keys(std::initializer_list<Qt::Key> keys)
    {
        for (const Qt::Key key : keys)
            QTest::keyClick(&edit, key);
    }
    // The dialog's fields set and its buttons clicked, in the order given.
    static void setField(QDialog &dialog, const char *name, const QString &value)
    {
        // The control is looked up by its object name anywhere below the dialog, then set in the
        // way its type needs. A missing one fails and leaves this function, but the script that
        // called it goes on to its next field.
        QWidget *control = dialog.findChild<QWidget *>(QLatin1String(name));
        ASSERT_NE(control, nullptr) << name;
        if (auto *line = qobject_cast<QLineEdit *>(control))
            line->setText(value);
        else if (auto *box = qobject_cast<basisTextbox *>(control))
            box->setText(value);
        else if (auto *combo = qobject_cast<QComboBox *>(control))
            combo->setCurrentIndex(combo->findText(value));
        else if (auto *spin = qobject_cast<QDoubleSpinBox *>(control))
            spin->setValue(value.toDouble());
        else if (auto *whole = qobject_cast<QSpinBox *>(control))
            whole->setValue(value.toInt());
        else if (auto *check = qobject_cast<QCheckBox *>(control))
            check->setChecked(value == QLatin1String("1"));
        else if (auto *list = qobject_cast<QListWidget *>(control))
            list->setCurrentItem(list->findItems(value, Qt::MatchExactly).value(0));
        else
            FAIL() << name;
    }
    // Writes the content into the test's folder and gives back the path. The file is closed when
    // the function returns, so a command that is then given this path reads the whole content.
    QString file(const char *name, const QByteArray &content)
    {
        const QString path = folder.filePath(QString::fromLatin1(name));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
        return path;
    }
    // The table the edit's cursor stands in, or nullptr when it stands outside of one. It is
    // looked up afresh on each call and so follows what the action did.
    QTextTable *table() { return edit.textCursor().currentTable(); }

protected:
    void SetUp() override
    {
        // The base class sets up first, and TearDown goes the other way round, so the scripted
        // dialogs are there for as long as the file handler is.
        WithScriptedDialogs::SetUp();
        // The handler ignores the kind of dialog and its texts and answers with chosenFile. It
        // holds this fixture's address, so it must be gone before the fixture is; the handler
        // found here is kept for TearDown to put back.
        previousFiles = platform::setFileDialogHandler(
            [this](platform::FileDialogKind, const QString &, const QString &, const QString &) { return chosenFile; });
        QTextCursor cursor(&letter.body());
        const EditorAction &c = GetParam();
        if (c.start == EditorAction::InTable) {
            // Inserting through the edit leaves its cursor inside the new table, which is how
            // table() finds it in the next line.
            edit.insertTable(2, 2);
            QTextTable *t = table();
            // Cells are filled row by row: cell 2 is row 2 / 2 = 1 and column 2 % 2 = 0, and gets
            // 'a' + 2, which is c.
            for (int cell = 0; cell < 4; ++cell)
                t->cellAt(cell / 2, cell % 2).firstCursorPosition().insertText(QString(QChar('a' + cell)));
            // The input position ends up behind the d in the last cell, so commands for a row or
            // column act on row 1 and column 1.
            edit.setTextCursor(t->cellAt(1, 1).lastCursorPosition());
        } else {
            cursor.insertText(QStringLiteral("Hallo "));
            if (c.start == EditorAction::WithField) {
                // "Hallo " takes positions 0 to 6 and the eight characters of the field 6 to 14.
                // The cursor then stands behind the field, so the blank follows it and "Welt" runs
                // from 15 to 19.
                letter.insertField(cursor, QStringLiteral("NAME1"), QStringLiteral("<<NAME>>"));
                cursor.insertText(QStringLiteral(" "));
            }
            cursor.insertText(QStringLiteral("Welt"));
            // The first call moves the anchor along, the second leaves it behind, and what lies
            // between is selected. Two equal numbers give a bare input position.
            cursor.setPosition(c.selectFrom);
            cursor.setPosition(c.selectTo, QTextCursor::KeepAnchor);
            edit.setTextCursor(cursor);
        }
        // Comes last, since building the text changes the letter as well. From here on isDirty()
        // tells what the action itself did.
        commands.setClean();
    }
    void TearDown() override
    {
        // Takes away the handler that points to this fixture before the fixture is destroyed.
        platform::setFileDialogHandler(previousFiles);
        WithScriptedDialogs::TearDown();
    }

private:
    platform::FileDialogHandler previousFiles;
};

// Runs one row: the action, then the text, then the extra check. The text is compared before the
// check, so a wrong text is reported even if the check stops early at an ASSERT.
TEST_P(EditorActions, DoWhatTheirKeyOrMenuItemSays)
{
    const EditorAction &c = GetParam();
    c.act(*this);
    if (c.text) {
        // Both sides are UTF-8. An inserted picture counts as one character in the plain text,
        // U+FFFC, which the table writes as the bytes EF BF BC.
        EXPECT_EQ(letter.body().toPlainText().toStdString(), std::string(c.text));
    }
    // A row without a check leaves an empty std::function, and calling that would throw.
    if (c.check)
        c.check(*this);
}

using A = EditorActions;
using E = EditorAction;

// A dialog answered by a script: fields set, then the buttons clicked in order.
std::function<void(QDialog &)> answer(std::vector<std::pair<const char *, QString>> fields,
                                      std::vector<const char *> buttons)
{
    // Fields and buttons are captured by value because the script runs later, when a dialog opens
    // and the arguments of answer() are long gone.
    return [fields, buttons](QDialog &dialog) {
        for (const auto &[name, value] : fields)
            A::setField(dialog, name, value);
        // The order of the buttons counts: a dialog that stays open after its first button, as the
        // search does after cmdWeitersuchen, needs another to close it.
        for (const char *button : buttons) {
            auto *b = dialog.findChild<QAbstractButton *>(QLatin1String(button));
            ASSERT_NE(b, nullptr) << button;
            b->click();
        }
    };
}

// The menu command whose dialog the script answers.
std::function<void(A &)> withDialog(const char *command, std::vector<std::pair<const char *, QString>> fields,
                                    std::vector<const char *> buttons)
{
    // The script has to be in place before the command runs, because the dialog opens and is
    // answered inside menu(). The returned function can be a row's action or be called at once
    // with (a) within a longer one.
    return [=](A &a) {
        a.formScript = answer(fields, buttons);
        a.menu(command);
    };
}

// The table at the input position has that size.
std::function<void(A &)> tableOfSize(int rows, int columns)
{
    // Besides the sizes typed in, the rows use this for odd input: 0 lines and 3 columns give 1 x
    // 3, and "drei" for the columns gives 2 x 1, with the untouched field staying at 2.
    return [=](A &a) {
        ASSERT_NE(a.table(), nullptr);
        EXPECT_EQ(a.table()->rows(), rows);
        EXPECT_EQ(a.table()->columns(), columns);
    };
}

// The selection holds these cells: the first row, the rows, the first column, the columns.
std::function<void(A &)> selectedCells(int firstRow, int rows, int firstColumn, int columns)
{
    return [=](A &a) {
        int r = 0, rs = 0, c = 0, cs = 0;
        // Qt sets the four values to -1 when the selection spans no table cells, so a missing
        // selection cannot match what a row expects.
        a.edit.textCursor().selectedTableCells(&r, &rs, &c, &cs);
        EXPECT_EQ(std::make_tuple(r, rs, c, cs), std::make_tuple(firstRow, rows, firstColumn, columns));
    };
}

// The text block "GRUSS" inserted from the side pane twice.
std::function<void(A &)> insertBlockTwice(bool multiple, bool function)
{
    // Goes to the editing object directly, not through a menu command. With multiple false the
    // second insertion is refused, and function then decides whether the message speaks of a
    // "Baustein" or a "Funktion".
    return [=](A &a) {
        for (int i = 0; i < 2; ++i)
            a.commands.editing().insertBlock(QStringLiteral("GRUSS"), QStringLiteral("<<Gruß>>"), multiple, function);
    };
}

// What "Bild..." says of a picture the letter's pictures leave no room for.
QString picturesRefused(const QString &file)
{
    return QStringLiteral("Das Bild \"%1\" kann nicht eingefügt werden. Die Bilder eines Dokuments können zusammen "
                          "höchstens 24 Millionen Bildpunkte haben. Bitte verkleinern Sie es.")
        .arg(file);
}

// A text of another program's format larger than the editor reads of one is refused as too large, whatever it
// might hold.
QString foreignTextTooLarge(const QString &path)
{
    // The size in the message is worked out from the editor's own limit, so the expected text
    // follows when that limit changes. The division drops the remainder and the added 1 goes to
    // the next MB; an exact multiple is raised by one as well.
    return QStringLiteral("Die Datei \"%1\" ist zu groß für einen Text (mehr als %2 MB) und wird nicht gelesen.")
        .arg(path)
        .arg(4 * richtext::limits::ForeignCharacters / (1024 * 1024) + 1);
}

// A file picked for the command that is no file (a pipe, a link to /dev/zero) or larger than its kind can be (a sparse
// file of 40 GB): the editor waited at the pipe and read the others until the memory ran out. Each is refused at
// once with the reader's reason, the text as it was.
void pickHostileFiles(A &a, const char *command, const char *name,
                      const std::function<QString(const QString &path)> &tooLarge)
{
    // Each kind of hostile file is planted at the same name and picked for the same command.
    // SCOPED_TRACE names the kind in a failure, which would otherwise look alike in each round.
    for (const testfiles::Hostile hostile : testfiles::hostileFiles) {
        SCOPED_TRACE(testfiles::described(hostile));
        const QString path = a.folder.filePath(QLatin1String(name));
        const testfiles::PlantedHostile planted(path, hostile);
        // Without the planted file the command would meet a missing one and the round would prove
        // nothing, so the helper stops here.
        ASSERT_TRUE(planted.made());
        a.chosenFile = path;
        // Starts each round without the messages of the one before, as the last message is
        // compared below.
        a.messages.clear();
        // Import asks whether the present text may be lost. It gets Yes each round, so that it
        // reaches the file and the text is not kept merely because the user declined.
        a.answers = {platform::vbYes};
        // The command runs inside readOnTheRoad, and what it returns is checked together with the
        // planted file to see that the refusal came at once.
        const testfiles::RoadRun run = testfiles::readOnTheRoad(command, [&] { a.menu(command); });
        testfiles::expectRefusedAtOnce(planted, run);
        const QString noFile = testfiles::refusalOf(hostile, path, "", "");
        // Three wordings are possible. The giant file gets the caller's text, since the limit
        // differs by kind of file. For the others InsertImage puts its own sentence before the
        // reader's reason, while the remaining commands show the reason alone. The command is made
        // a std::string because comparing two char pointers would compare addresses.
        EXPECT_EQ(a.lastMessage(),
                  hostile == testfiles::Hostile::SparseGiant ? tooLarge(path)
                  : std::string(command) == "InsertImage"
                      ? QStringLiteral("Das Bild \"%1\" kann nicht eingefügt werden. ").arg(path) + noFile
                      : noFile);
    }
}

// Each row gives name, start, selection from and to, action, expected text and, where needed, a
// check. The name, the start and the text afterwards are enough for the simple ones.
const EditorAction Actions[] = {
    // Clipboard, history and keys.
    {"ClpDelete", E::Plain, 0, 6, [](A &a) { a.menu("ClpDelete"); }, "Welt"},
    {"ClpCut", E::Plain, 5, 10, [](A &a) { a.menu("ClpCut"); }, "Hallo"},
    {"Cut", E::Plain, 0, 10, [](A &a) { a.menu("Cut"); }, ""},
    {"Copy", E::Plain, 0, 5, [](A &a) { a.menu("Copy"); }, "Hallo Welt",
     [](A &a) { EXPECT_TRUE(a.commands.editing().canCopy()); }},
    {"CutAndPasteByTheirOldNames", E::Plain, 0, 6,
     [](A &a) {
         // The second pair of names for cut and paste must keep working. "Hallo " is cut from the
         // front, End goes behind "Welt", and pasting there gives "WeltHallo ".
         a.menu("XX_EditCutProc");
         a.keys({Qt::Key_End});
         a.menu("XX_Edit_Paste");
     },
     "WeltHallo "},
    {"InsertPageBreak", E::Plain, 5, 5, [](A &a) { a.menu("InsertPageBreak"); }, "Hallo\n Welt"},
    {"InsertKeyTogglesOverwrite", E::Plain, 0, 0,
     [](A &a) {
         // With overwriting on, the x takes the place of the H. In insert mode the text would be
         // "xHallo Welt".
         a.keys({Qt::Key_Insert, Qt::Key_X});
     },
     "xallo Welt"},
    {"TypingIntoAFieldChangesNothing", E::WithField, 9, 9,
     [](A &a) {
         // Position 9 lies inside the field, which runs from 6 to 14. Neither the letter nor the
         // paragraph break may get in.
         a.keys({Qt::Key_X, Qt::Key_Return});
     },
     "Hallo <<NAME>> Welt"},
    {"UndoCaptionsFollowWhatWasDone", E::Plain, 10, 10,
     [](A &a) {
         // The text goes from "Hallo Welt" to "Hallo Weltx" and, after two Backspaces, to "Hallo
         // Wel". The caption names the latest step, so typing and deleting must be kept apart as
         // two steps.
         a.keys({Qt::Key_X});
         EXPECT_EQ(texts::undoActionName(a.commands.editing().canUndo()), QStringLiteral("Rückgängig: Einfügen"));
         a.keys({Qt::Key_Backspace, Qt::Key_Backspace});
         EXPECT_EQ(texts::undoActionName(a.commands.editing().canUndo()), QStringLiteral("Rückgängig: Löschen"));
         // No field is set, so the dialog's own defaults are confirmed. The table is here just to
         // be a third kind of step.
         a.formScript = answer({}, {"cmdOK"});
         a.menu("InsertTable");
         EXPECT_EQ(texts::undoActionName(a.commands.editing().canUndo()),
                   QStringLiteral("Rückgängig: Tabelle einfügen"));
         // After this Undo the table is what Redo would bring back, and its caption has to say so.
         a.menu("Undo");
         EXPECT_EQ(texts::redoActionName(a.commands.editing().canRedo()),
                   QStringLiteral("Wiederholen: Tabelle einfügen"));
         // Takes back both Backspaces as one step, which is why the row ends with "Hallo Weltx"
         // and not "Hallo Welt". The redo caption for this step says "Text löschen" where the undo
         // caption said "Löschen".
         a.menu("Undo");
         EXPECT_EQ(texts::redoActionName(a.commands.editing().canRedo()), QStringLiteral("Wiederholen: Text löschen"));
     },
     "Hallo Weltx"},

    // Find and replace.
    {"FindSelectsTheNextPlace", E::Plain, 0, 0,
     withDialog("Find", {{"txtSuchen", QStringLiteral("welt")}}, {"cmdWeitersuchen", "cmdSchliessen"}), "Hallo Welt",
     [](A &a) {
         // The small "welt" finds "Welt", as case does not count unless chkGrossKlein is ticked.
         // Searching is a dialog that leaves the letter unchanged, unlike the format dialogs
         // further down.
         EXPECT_EQ(a.edit.textCursor().selectedText(), QStringLiteral("Welt"));
         EXPECT_FALSE(a.commands.isDirty());
     }},
    {"FindSaysWhenNothingIsFound", E::Plain, 0, 0,
     [](A &a) {
         // With both boxes ticked neither word fits: "Weltall" has the right case but is longer
         // than the search word, and "welt" is a whole word in the wrong case.
         a.formScript = answer({{"txtSuchen", QStringLiteral("Welt")},
                                {"chkGanzesWort", QStringLiteral("1")},
                                {"chkGrossKlein", QStringLiteral("1")}},
                               {"cmdWeitersuchen"});
         // Replaces the text SetUp made, before the search command is run on it.
         a.letter.body().setPlainText(QStringLiteral("Weltall welt"));
         a.menu("Search");
     },
     "Weltall welt",
     [](A &a) {
         EXPECT_EQ(a.lastMessage(), QStringLiteral("Der Suchbegriff \"Welt\" wurde nicht gefunden."));
         EXPECT_EQ(a.messages.back().title, QStringLiteral("Kalvera Textverarbeitung"));
     }},
    {"ReplaceAllLeavesTheFieldsAlone", E::WithField, 0, 0,
     [](A &a) {
         // Gives the field the very word that is searched for, so the letter reads "Hallo Welt
         // Welt". The first is the field and must stay; the second is plain text and becomes
         // "Erde", which makes one replacement.
         a.letter.setFieldText(a.letter.fields().front().id, QStringLiteral("Welt"));
         withDialog("Replace", {{"txtSuchen", QStringLiteral("Welt")}, {"txtErsetzen", QStringLiteral("Erde")}},
                    {"cmdAlleErsetzen"})(a);
     },
     "Hallo Welt Erde",
     [](A &a) {
         // The count has its own wording for a single place, and the field passed over is not
         // counted.
         EXPECT_EQ(a.lastMessage(), QStringLiteral("Eine Stelle wurde ersetzt."));
         EXPECT_EQ(a.letter.fields().front().text, QStringLiteral("Welt"));
         EXPECT_EQ(texts::undoActionName(a.commands.editing().canUndo()), QStringLiteral("Rückgängig: Ersetzen"));
         EXPECT_TRUE(a.commands.isDirty());
     }},
    {"ReplaceOneReplacesTheSelectedPlace", E::Plain, 6, 10,
     withDialog("Replace", {{"txtSuchen", QStringLiteral("Welt")}, {"txtErsetzen", QStringLiteral("Erde")}},
                {"cmdErsetzen"}),
     "Hallo Erde"},

    // The format dialogs: applied on OK; opening one marks the letter changed.
    {"FontDialogMakesTheSelectionBoldAndKeepsTheField", E::WithField, 0, 14,
     withDialog("FontDialog", {{"chkFett", QStringLiteral("1")}}, {"cmdOK"}), "Hallo <<NAME>> Welt",
     [](A &a) {
         // A cursor's charFormat() is that of the character before it. Position 8 therefore looks
         // into the field, which was selected, and position 17 at the e of "Welt", which was not.
         QTextCursor at(&a.letter.body());
         at.setPosition(8);
         EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold);
         at.setPosition(17);
         EXPECT_NE(at.charFormat().fontWeight(), QFont::Bold);
         // Formatting over a field must not break it up or strip its data; it has to come out as
         // one field that still knows NAME1.
         ASSERT_EQ(a.letter.fields().size(), 1u);
         EXPECT_EQ(a.letter.fields().front().data, QStringLiteral("NAME1"));
         EXPECT_EQ(texts::undoActionName(a.commands.editing().canUndo()),
                   QStringLiteral("Rückgängig: Schriftartformatierung"));
     }},
    {"FontDialogCancelledChangesNothingButMarksTheLetter", E::Plain, 0, 5,
     withDialog("FontDialog", {{"chkKursiv", QStringLiteral("1")}}, {"cmdAbbrechen"}), "Hallo Welt",
     [](A &a) {
         // At the start of a paragraph charFormat() gives the format of the first character, which
         // was in the selection, so an italic applied despite the cancel would show here.
         EXPECT_FALSE(QTextCursor(&a.letter.body()).charFormat().fontItalic());
         EXPECT_TRUE(a.commands.isDirty());
     }},
    {"ParagraphDialogCentresAndIndents", E::Plain, 2, 2,
     withDialog("ParagraphDialog", {{"cboAusrichtung", QStringLiteral("Zentriert")}, {"txtEinzugLinks", "2.54"}},
                {"cmdOK"}),
     "Hallo Welt",
     [](A &a) {
         // The cursor stood at 2 without a selection, yet the whole paragraph takes the format.
         // The indent is given in centimetres and kept in pixels at 96 to the inch: 2.54 cm are
         // one inch, thus 96.
         const QTextBlockFormat format = a.letter.body().begin().blockFormat();
         EXPECT_TRUE(format.alignment() & Qt::AlignHCenter);
         EXPECT_NEAR(format.leftMargin(), 96.0, 0.5);
     }},
    {"TabDialogSetsARightStop", E::Plain, 2, 2,
     withDialog("TabDialog", {{"txtPosition", "5"}, {"cboArt", QStringLiteral("Rechts")}}, {"cmdSetzen", "cmdOK"}),
     "Hallo Welt",
     [](A &a) {
         // The stop is set with its own button before OK is clicked. 5 cm at 96 pixels to the inch
         // are 5 * 96 / 2.54, about 189 pixels; the half pixel of tolerance allows for rounding.
         const QList<QTextOption::Tab> stops = a.letter.body().begin().blockFormat().tabPositions();
         ASSERT_EQ(stops.size(), 1);
         EXPECT_EQ(stops.front().type, QTextOption::RightTab);
         EXPECT_NEAR(stops.front().position, 5 * 96 / 2.54, 0.5);
     }},
    {"ListDialogNumbersAndUnnumbers", E::Plain, 2, 2,
     [](A &a) {
         // Two dialogs in one action, each withDialog() called at once with (a). The list has to
         // exist in between, or the removal at the end would prove nothing.
         withDialog("ListAttrDialog", {{"lstArt", QStringLiteral("1. 2. 3.")}}, {"cmdOK"})(a);
         ASSERT_NE(a.letter.body().begin().textList(), nullptr);
         EXPECT_EQ(a.letter.body().begin().textList()->format().style(), QTextListFormat::ListDecimal);
         EXPECT_EQ(texts::undoActionName(a.commands.editing().canUndo()),
                   QStringLiteral("Rückgängig: Standardaufzählung"));
         withDialog("ListAttrDialog", {{"lstArt", QStringLiteral("Keine")}}, {"cmdOK"})(a);
     },
     "Hallo Welt", [](A &a) { EXPECT_EQ(a.letter.body().begin().textList(), nullptr); }},
    {"TablePropertiesSetTheWidth",
     E::InTable,
     0,
     0,
     withDialog("TableProperties", {{"txtBreite", "50"}, {"cboAusrichtung", QStringLiteral("Zentriert")}}, {"cmdOK"}),
     nullptr,
     [](A &a) {
         // The number in the dialog is a percentage of the available width and not a length, so 50
         // must come back as a PercentageLength.
         EXPECT_EQ(a.table()->format().width(), QTextLength(QTextLength::PercentageLength, 50));
         EXPECT_TRUE(a.table()->format().alignment() & Qt::AlignHCenter);
     }},
    {"TablePropertiesOutsideATableOpenNothing",
     E::Plain,
     0,
     0,
     [](A &a) { a.menu("TableProperties"); },
     "Hallo Welt",
     [](A &a) {
         // Outside a table the command is accepted but shows no dialog, which is why this row sets
         // no script. The letter also stays unmarked, as no format dialog was opened.
         EXPECT_TRUE(a.formsShown.isEmpty());
         EXPECT_FALSE(a.commands.isDirty());
     }},

    // Tables.
    {"InsertTableUnchangedIsTwoByTwo",
     E::Plain,
     10,
     10,
     withDialog("InsertTable", {}, {"cmdOK"}),
     nullptr,
     [](A &a) {
         // The returned check is called right away, so that the name of the dialog shown can be
         // compared as well.
         tableOfSize(2, 2)(a);
         EXPECT_EQ(a.formsShown, QStringList{QStringLiteral("fTEXTTabelleEinfuegen")});
     }},
    {"InsertTableOfNoRowsAndThreeColumnsIsOneRow",
     E::Plain,
     10,
     10,
     withDialog("InsertTable", {{"txtZeilen", QStringLiteral("0")}, {"txtSpalten", QStringLiteral("3")}}, {"cmdOK"}),
     nullptr,
     tableOfSize(1, 3)},
    {"InsertTableOfNoNumberIsOneColumn",
     E::Plain,
     10,
     10,
     withDialog("InsertTable", {{"txtSpalten", QStringLiteral("drei")}}, {"cmdOK"}),
     nullptr,
     tableOfSize(2, 1)},
    {"InsertTableCancelled",
     E::Plain,
     10,
     10,
     withDialog("InsertTable", {{"txtSpalten", QStringLiteral("4")}}, {"cmdAbbrechen"}),
     "Hallo Welt",
     [](A &a) { EXPECT_EQ(a.table(), nullptr); }},
    {"TableMarkSpalteSelectsTheCell",
     E::InTable,
     0,
     0,
     [](A &a) { a.menu("TableMarkSpalte"); },
     nullptr,
     [](A &a) { EXPECT_EQ(a.edit.textCursor().selectedText(), QStringLiteral("d")); }},
    {"TableMarkZeileSelectsTheRow",
     E::InTable,
     0,
     0,
     [](A &a) { a.menu("TableMarkZeile"); },
     nullptr,
     selectedCells(1, 1, 0, 2)},
    {"TableMarkTabelleSelectsEveryCell",
     E::InTable,
     0,
     0,
     [](A &a) { a.menu("TableMarkTabelle"); },
     nullptr,
     selectedCells(0, 2, 0, 2)},
    {"TableDelTabelleLeavesNoTable",
     E::InTable,
     0,
     0,
     [](A &a) { a.menu("TableDelTabelle"); },
     nullptr,
     [](A &a) {
         // No table may be left at the input position, and the menu states must agree with that.
         // The undo caption expected after removing the whole table is the one for deleting a
         // table row.
         EXPECT_EQ(a.table(), nullptr);
         EXPECT_FALSE(a.commands.editing().tableMenuStates().inTable);
         EXPECT_EQ(texts::undoActionName(a.commands.editing().canUndo()),
                   QStringLiteral("Rückgängig: Tabellenzeile löschen"));
     }},
    {"TableMenuInATable",
     E::InTable,
     0,
     0,
     [](A &) {},
     nullptr,
     [](A &a) {
         // Inside a table all six states are on. The row after this one puts the cursor into a
         // field and expects the default TableMenuStates instead.
         EXPECT_EQ(a.commands.editing().tableMenuStates(),
                   (texts::TableMenuStates{true, true, true, true, true, true}));
     }},
    {"TableMenuInAField",
     E::WithField,
     9,
     9,
     [](A &) {},
     nullptr,
     [](A &a) { EXPECT_EQ(a.commands.editing().tableMenuStates(), texts::TableMenuStates{}); }},
    {"TableGitternetzSwitchesTheGridLines",
     E::InTable,
     0,
     0,
     [](A &a) {
         // The grid lines must be on before the command, or finding them off afterwards would not
         // show that it switched them.
         EXPECT_TRUE(a.commands.editing().gridLinesShown());
         a.menu("TableGitternetz");
     },
     nullptr,
     [](A &a) { EXPECT_FALSE(a.commands.editing().gridLinesShown()); }},

    // Page numbers, pictures and files.
    {"InsertPageNumberGoesIntoTheHeader",
     E::Plain,
     0,
     0,
     [](A &a) { a.menu("InsertPageNumber", "1"); },
     "Hallo Welt",
     [](A &a) {
         // The bands are bits of one number: header 1 and footer 4 make 5. Putting a number into
         // the header thus creates the footer too, while the body keeps its text. With the
         // argument "2" no band is made at all.
         EXPECT_EQ(a.letter.presentBands(), 5);
         const QTextDocument *header = a.letter.band(richtext::Band::Header);
         // The band is looked at only once it is known to exist, since band() gives a pointer that
         // may be null.
         ASSERT_NE(header, nullptr);
         EXPECT_EQ(header->toPlainText(), QStringLiteral("1 "));
         EXPECT_EQ(richtext::specialFieldOf(QTextCursor(header->begin()).block().begin().fragment().charFormat()),
                   richtext::SpecialField::PageNumber);
         EXPECT_TRUE(a.commands.isDirty());
     }},
    {"InsertPageNumberOfAnotherTypeDoesNothing",
     E::Plain,
     0,
     0,
     [](A &a) { a.menu("InsertPageNumber", "2"); },
     "Hallo Welt",
     [](A &a) { EXPECT_EQ(a.letter.presentBands(), 0); }},
    {"InsertImageFromAFile",
     E::Plain,
     5,
     5,
     [](A &a) {
         // The picture is written as a real file first, because the command reads what the
         // dialog's path leads to.
         a.chosenFile = a.file("logo.png", pnghead::redPicture(20, 10));
         a.menu("InsertImage");
     },
     "Hallo\xEF\xBF\xBC Welt",
     [](A &a) {
         QTextCursor at(&a.letter.body());
         // The picture went in at position 5 and takes one character, so position 6 is right
         // behind it and charFormat() gives the picture's format.
         at.setPosition(6);
         const QTextImageFormat image = at.charFormat().toImageFormat();
         ASSERT_TRUE(image.isValid());
         // The format holds just a name. The picture itself must be stored in the letter under
         // that name, or it would be lost with the file it came from.
         EXPECT_FALSE(
             a.letter.body().resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>().isNull());
     }},
    {"InsertImageOfNoPicture",
     E::Plain,
     5,
     5,
     [](A &a) {
         // The ending says PNG but the content is plain text, so the name alone must not get the
         // file in. The message carries the full path.
         a.chosenFile = a.file("kaputt.png", "kein Bild");
         a.menu("InsertImage");
     },
     "Hallo Welt",
     [](A &a) { EXPECT_EQ(a.lastMessage(), QStringLiteral("Cannot Insert image: %1. Error 481.").arg(a.chosenFile)); }},
    {"InsertImageLargerThanALetterTakes",
     E::Plain,
     5,
     5,
     [](A &a) {
         // 6000 x 4001 are 24,006,000 pixels, just 6,000 above the 24 million allowed, and the
         // letter holds no other picture yet.
         a.chosenFile = a.file("riesig.png", pnghead::pictureClaiming(6000, 4001));
         a.menu("InsertImage");
     },
     "Hallo Welt",
     [](A &a) {
         EXPECT_EQ(a.lastMessage(), picturesRefused(a.chosenFile));
     }},
    // The letter's pictures count together: beside a picture of a million pixels there is room for 23 million more.
    {"InsertImageBeyondWhatTheLettersPicturesLeave",
     E::Plain,
     5,
     5,
     [](A &a) {
         a.chosenFile = a.file("foto.png", pnghead::redPicture(1000, 1000));
         a.menu("InsertImage");
         // 5000 x 4601 are 23,005,000 pixels, which would fit into an empty letter. With the
         // 1,000,000 already there the sum is 24,005,000, so the second picture is refused.
         a.chosenFile = a.file("zweites.png", pnghead::pictureClaiming(5000, 4601));
         a.menu("InsertImage");
     },
     "Hallo\xEF\xBF\xBC Welt",
     [](A &a) {
         EXPECT_EQ(a.lastMessage(), picturesRefused(a.chosenFile));
         // The refused picture must not be counted either: the sum stays at that of the first one,
         // and the text shows a single picture character.
         EXPECT_EQ(richtext::extentOf(a.letter).pixels, 1000 * 1000);
     }},
    {"InsertImageOfNoFileOrAGiantFile", E::Plain, 5, 5,
     [](A &a) {
         // The expected text names the path twice; arg() replaces both places marked %1 in one go
         // and leaves %2 for the limit.
         pickHostileFiles(a, "InsertImage", "bild.png", [](const QString &path) {
             return QStringLiteral("Das Bild \"%1\" kann nicht eingefügt werden. Die Datei \"%1\" ist zu groß für ein "
                                   "Bild (mehr als %2 MB) und wird nicht gelesen.")
                 .arg(path)
                 .arg(richtext::limits::PictureMegabytes);
         });
     },
     "Hallo Welt"},
    {"InsertTextOfNoFileOrAGiantFile", E::Plain, 5, 5,
     [](A &a) {
         // The two endings lead to different readers with limits of their own. A .txd file is the
         // editor's own format and is refused in its words, while .htm counts as another program's
         // text.
         for (const char *name : {"brief.htm", "brief.txd"}) {
             SCOPED_TRACE(name);
             pickHostileFiles(a, "InsertText", name, [name](const QString &path) {
                 return std::string(name) == "brief.txd" ? richtext::fileRefusalText(path, richtext::Excess::Bytes)
                                                         : foreignTextTooLarge(path);
             });
         }
     },
     "Hallo Welt"},
    {"ImportOfNoFileOrAGiantFileKeepsTheText", E::Plain, 0, 0,
     [](A &a) {
         // The question is answered with Yes, yet the letter keeps its text and stays unmarked: an
         // import may clear the letter only after the file has been read.
         pickHostileFiles(a, "Import", "neu.txt", foreignTextTooLarge);
     },
     "Hallo Welt", [](A &a) { EXPECT_FALSE(a.commands.isDirty()); }},
    {"InsertTextOfHtmlAtTheInputPosition",
     E::Plain,
     6,
     6,
     [](A &a) {
         // Covers both ways of writing an umlaut, as an entity and as UTF-8 bytes. The picture
         // from elsewhere is left as one object character, and the paragraph around the HTML adds
         // no line break between "Hallo " and "Welt".
         a.chosenFile = a.file("brief.htm", "<p>Herr <b>M&uuml;ller &amp; S\xC3\xB6hne</b>"
                                            "<img src=\"http://beispiel.invalid/x.png\"></p>");
         a.menu("InsertText");
     },
     "Hallo Herr Müller & Söhne\xEF\xBF\xBCWelt"},
    {"InsertTextOfTheOwnFormatTwiceGivesFieldsOfTheirOwnAndItsPicture",
     E::Plain,
     0,
     0,
     [](A &a) {
         // Builds a text block with a field and a picture and saves it in the editor's own format,
         // so that the file inserted below comes from the same code that has to read it.
         richtext::Document block;
         QTextCursor cursor(&block.body());
         block.insertField(cursor, QStringLiteral("NAME1"), QStringLiteral("<<NAME>>"));
         // insertImage() stores a name only. The picture is added to the block under that name
         // first, so that saving finds it.
         block.body().addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("logo")),
                                  QImage::fromData(pnghead::redPicture(20, 10)));
         cursor.insertImage(QStringLiteral("logo"));
         a.chosenFile = a.folder.filePath(QStringLiteral("baustein.txd"));
         ASSERT_TRUE(block.save(a.chosenFile));
         // The first insertion leaves the cursor behind what it put in, so the second copy follows
         // the first and "Hallo Welt" stays at the end.
         a.menu("InsertText");
         a.menu("InsertText");
     },
     "<<NAME>>\xEF\xBF\xBC<<NAME>>\xEF\xBF\xBCHallo Welt",
     [](A &a) {
         const std::vector<richtext::Field> fields = a.letter.fields();
         ASSERT_EQ(fields.size(), 2u);
         // Both copies come from one file and bring the same field id along. The letter must give
         // them different ones, because fields are addressed by id, as in setFieldText().
         EXPECT_NE(fields[0].id, fields[1].id);
         // The picture's data has to come with the text. Its size shows that the real picture
         // arrived under "logo" and not an empty one.
         EXPECT_EQ(a.letter.body()
                       .resource(QTextDocument::ImageResource, QUrl(QStringLiteral("logo")))
                       .value<QImage>()
                       .size(),
                   QSize(20, 10));
     }},
    {"ImportAnsweredNoKeepsTheText",
     E::Plain,
     0,
     0,
     [](A &a) {
         a.chosenFile = a.file("neu.txt", "Neuer Text");
         // The file is readable and the path is given, so the answer No is the one thing that
         // keeps the text.
         a.answers = {platform::vbNo};
         a.menu("Import");
     },
     "Hallo Welt",
     [](A &a) {
         EXPECT_EQ(a.lastMessage(),
                   QStringLiteral("Aktuelle Inhalte gehen bei einem Import verloren. Möchten Sie fortfahren?"));
     }},
    {"ImportAnsweredYesReplacesTheText",
     E::Plain,
     0,
     0,
     [](A &a) {
         // A path in quotation marks, as one may paste it into a dialog, must be accepted; the
         // marks have to go before the file is opened.
         a.chosenFile = QLatin1Char('"') + a.file("neu.txt", "Neuer Text") + QLatin1Char('"');
         a.answers = {platform::vbYes};
         a.menu("Import");
     },
     "Neuer Text", [](A &a) { EXPECT_TRUE(a.commands.isDirty()); }},
    {"ImportOfAFileThatCannotBeReadKeepsTheText", E::Plain, 0, 0,
     [](A &a) {
         // Nothing was written under this name. After the Yes the import fails on opening, and the
         // old text must still be there.
         a.chosenFile = a.folder.filePath(QStringLiteral("fehlt.txd"));
         a.answers = {platform::vbYes};
         a.menu("Import");
     },
     "Hallo Welt",
     [](A &a) {
         // Only the beginning of the message is compared; what follows the path is left open.
         EXPECT_TRUE(a.lastMessage().startsWith(QStringLiteral("Die Datei \"%1\" konnte nicht geöffnet werden")
                                                    .arg(a.chosenFile)));
         EXPECT_FALSE(a.commands.isDirty());
     }},

    // Text blocks and functions from the side pane.
    {"ATextBlockStandsOnce", E::Plain, 0, 0, insertBlockTwice(false, false), "<<Gruß>>Hallo Welt",
     [](A &a) {
         // The row's text shows the block once, so the second insertion was refused with this
         // message.
         EXPECT_EQ(a.lastMessage(), QStringLiteral("Dieser Baustein kann nicht eingefügt werden, da er bereits im "
                                                   "Dokument vorhanden ist."));
     }},
    {"AFunctionStandsOnce", E::Plain, 0, 0, insertBlockTwice(false, true), "<<Gruß>>Hallo Welt",
     [](A &a) {
         EXPECT_EQ(a.lastMessage(), QStringLiteral("Diese Funktion kann nicht eingefügt werden, da sie bereits im "
                                                   "Dokument vorhanden ist."));
     }},
    {"ATextBlockMayStandOften", E::Plain, 0, 0, insertBlockTwice(true, false), "<<Gruß>><<Gruß>>Hallo Welt",
     [](A &a) {
         EXPECT_TRUE(a.messages.empty());
         // Two fields now share the name GRUSS. findField() is expected to give the last of them
         // in the order of fields(), and the two ids must differ.
         EXPECT_EQ(a.commands.editing().findField(QStringLiteral("GRUSS")), a.letter.fields().back().id);
         EXPECT_NE(a.letter.fields().front().id, a.letter.fields().back().id);
     }},
    {"NoTextBlockGoesIntoAField", E::WithField, 9, 9, insertBlockTwice(true, false), "Hallo <<NAME>> Welt",
     [](A &a) {
         // The cursor stands at 9, within the field, so the insertion is refused even though
         // multiple is true, and the field's text is not split.
         EXPECT_TRUE(
             a.lastMessage().startsWith(QStringLiteral("Sie haben derzeit im Dokument ein Formularfeld markiert.")));
     }},
};

INSTANTIATE_TEST_SUITE_P(TextEditor, EditorActions, ::testing::ValuesIn(Actions),
                         [](const ::testing::TestParamInfo<EditorAction> &info) {
                             // The row's name appears in the test's name, so one row can be run by
                             // a filter. GoogleTest wants letters and digits here, and no name
                             // twice.
                             return std::string(info.param.name);
                         });

// Runs without the fixture, since none of these commands opens a dialog.
TEST(TextEditorCommands, CutPasteUndoAndRedo)
{
    richtext::Document letter;
    richtext::RichTextEdit edit(letter);
    TextEditorCommands commands(edit);
    letter.body().setPlainText(QStringLiteral("Hallo Welt"));
    // setPlainText() counts as a change, so the mark is reset before the cut has to set it again.
    commands.setClean();
    commands.run(QStringLiteral("SelectAll"));
    EXPECT_EQ(edit.textCursor().selectedText(), QStringLiteral("Hallo Welt"));
    commands.run(QStringLiteral("ClpCut"));
    EXPECT_TRUE(commands.isDirty());
    // The cut took the whole text, so the first paste restores it and the second puts a copy
    // behind it. Each paste must be an undo step of its own: one Undo leaves a single "Hallo
    // Welt".
    commands.run(QStringLiteral("ClpPaste"));
    commands.run(QStringLiteral("ClpPaste"));
    EXPECT_EQ(letter.body().toPlainText(), QStringLiteral("Hallo WeltHallo Welt"));
    commands.run(QStringLiteral("Undo"));
    EXPECT_EQ(letter.body().toPlainText(), QStringLiteral("Hallo Welt"));
    commands.run(QStringLiteral("Redo"));
    EXPECT_EQ(letter.body().toPlainText(), QStringLiteral("Hallo WeltHallo Welt"));
    // An unknown name is answered with false and is no error. The fixture's menu() relies on this
    // to notice misspelt commands.
    EXPECT_FALSE(commands.run(QStringLiteral("GibtEsNicht")));
}

TEST(TextEditorCommands, TableRowsAndColumns)
{
    richtext::Document letter;
    richtext::RichTextEdit edit(letter);
    TextEditorCommands commands(edit);
    edit.insertTable(2, 2);
    // The same table object is kept through all four commands; rows and columns are added to it
    // and taken from it, so the pointer stays good until the table itself is removed.
    QTextTable *table = edit.textCursor().currentTable();
    ASSERT_TRUE(table);
    // Each command works from the cell the cursor is in and adds one, which makes 3 x 3 out of 2 x
    // 2.
    commands.run(QStringLiteral("InsertTableZeileUnterhalb"));
    commands.run(QStringLiteral("InsertTableSpalterechts"));
    EXPECT_EQ(table->rows(), 3);
    EXPECT_EQ(table->columns(), 3);
    // The spelling "TabelDelSpalten" is the name the command table knows and must be written that
    // way. With one column and one row deleted the table is back at 2 x 2.
    commands.run(QStringLiteral("TabelDelSpalten"));
    commands.run(QStringLiteral("TableDelZeilen"));
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 2);
}

TEST(TextEditorCommands, HeaderAndFooterKinds)
{
    richtext::Document letter;
    richtext::RichTextEdit edit(letter);
    TextEditorCommands commands(edit);
    commands.run(QStringLiteral("ShowHeaderFooter"));
    // The bands are bits: 1 for the header and 4 for the footer. Showing them makes both and puts
    // the input into the header.
    EXPECT_EQ(letter.presentBands(), 5);
    EXPECT_EQ(commands.bandKind(), 1);
    // The first page has a header, 2, and a footer, 8, of its own. Switching moves between header
    // and footer of the same pair; the other two commands change the pair but keep the side, so
    // the footer 4 leads to 8 and the header 2 to 1. Each GoTo is run twice to show that repeating
    // it stays put.
    const std::vector<std::pair<const char *, int>> steps = {
        {"SwitchBetweenHeaderAndFooter", 4}, {"GoToFirstPage", 8}, {"GoToFirstPage", 8},
        {"SwitchBetweenHeaderAndFooter", 2}, {"GoToDefault", 1},   {"GoToDefault", 1}};
    for (const auto &[command, kind] : steps) {
        commands.run(QString::fromLatin1(command));
        EXPECT_EQ(commands.bandKind(), kind) << command;
    }
    // 1 + 2 + 4 + 8: visiting the first page's parts has created them, and going back to the
    // default ones does not remove them.
    EXPECT_EQ(letter.presentBands(), 15);
}

// Runs the editor's "Export" in that format with the name the file dialog gives back.
void exportAs(TextEditorCommands &commands, const char *format, const QString &typed)
{
    // The handler holds a reference to typed, which is fine only because the former handler is put
    // back before this function returns.
    const auto previous = platform::setFileDialogHandler(
        [&typed](platform::FileDialogKind, const QString &, const QString &, const QString &) { return typed; });
    commands.run(QStringLiteral("Export"), QString::fromLatin1(format));
    platform::setFileDialogHandler(previous);
}

TEST(TextEditorCommands, ExportWritesMemberDataAsText)
{
    QTemporaryDir folder;
    richtext::Document letter;
    richtext::RichTextEdit edit(letter);
    TextEditorCommands commands(edit);
    // The text looks like an HTML picture but is entered as plain characters, the way a member's
    // name or address might contain them.
    letter.body().setPlainText(QStringLiteral("<img src=\"http://x/y.png\"> Müller & Söhne"));
    for (const char *format : {"HTML", "TXT", "ODT", "PDF"}) {
        SCOPED_TRACE(format);
        // The name already carries an ending of its format, such as brief.html, so it is used
        // unchanged and can be opened under the same path below.
        const QString path = folder.filePath(QStringLiteral("brief.") + QString::fromLatin1(format).toLower());
        exportAs(commands, format, path);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        if (QByteArray(format) == "HTML") {
            // The angle brackets, quotation marks and ampersand must come out as entities, with
            // the umlaut as UTF-8. If "<img" were left anywhere, a browser would load a picture
            // instead of showing the text.
            EXPECT_TRUE(written.contains("&lt;img src=&quot;http://x/y.png&quot;&gt; M\xC3\xBCller &amp; S"));
            EXPECT_FALSE(written.contains("<img"));
        } else if (QByteArray(format) == "TXT") {
            // Plain text needs no escaping, so the characters stand as typed, in UTF-8 and from
            // the first byte on.
            EXPECT_TRUE(written.startsWith("<img src=\"http://x/y.png\"> M\xC3\xBCller & S"));
        } else if (QByteArray(format) == "ODT") {
            // An ODT file is a ZIP archive, and those begin with PK; the content is not unpacked
            // here.
            EXPECT_TRUE(written.startsWith("PK"));
        } else {
            EXPECT_TRUE(written.startsWith("%PDF"));
        }
    }
}

// A name typed without the chosen format's ending gets it, and the file holds that format; a name with one of the
// format's endings, in any case, is kept.
TEST(TextEditorCommands, ExportAddsTheFormatsEndingToANameWithoutIt)
{
    QTemporaryDir folder;
    richtext::Document letter;
    richtext::RichTextEdit edit(letter);
    TextEditorCommands commands(edit);
    letter.body().setPlainText(QStringLiteral("Einladung"));
    // The cases cover a missing ending, a second ending of the same format, one in capitals, and
    // one of another format. The last is not replaced but extended: anders.pdf exported as ODT
    // becomes anders.pdf.odt.
    const struct
    {
        const char *format;
        const char *typed;
        const char *written;
        // The first bytes tell the formats apart, so a file with the right name but the wrong
        // content fails as well.
        QByteArray begins;
    } cases[] = {
        {"PDF", "brief", "brief.pdf", "%PDF"},          {"ODT", "brief", "brief.odt", "PK"},
        {"HTML", "brief", "brief.htm", "<!DOCTYPE"},    {"HTML", "seite.html", "seite.html", "<!DOCTYPE"},
        {"TXT", "Notiz.TXT", "Notiz.TXT", "Einladung"}, {"ODT", "anders.pdf", "anders.pdf.odt", "PK"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.typed);
        const QString typed = folder.filePath(QString::fromLatin1(c.typed));
        exportAs(commands, c.format, typed);
        // Opens the file under the name it should have got, which may differ from the one the
        // dialog returned.
        QFile file(folder.filePath(QString::fromLatin1(c.written)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().startsWith(c.begins));
        // Where an ending was added, the name as typed must not exist beside it. QLatin1String
        // compares the characters; comparing the two pointers would say nothing about them.
        if (QLatin1String(c.typed) != QLatin1String(c.written))
            EXPECT_FALSE(QFileInfo::exists(typed)) << "nothing under the name without its ending";
    }
}

// The export's file dialog starts in the club's export folder, where anyone who may write the club folder can put a
// link at a name the user then picks: every format's file replaces the link, and the file it points to stays as it
// was.
TEST(TextEditorCommands, ALinkAtTheNameItWritesIsReplacedAndWhatItPointsToStaysAsItWas)
{
    QTemporaryDir folder;
    richtext::Document letter;
    richtext::RichTextEdit edit(letter);
    TextEditorCommands commands(edit);
    letter.body().setPlainText(QStringLiteral("Einladung"));
    const struct
    {
        const char *format;
        const char *name;
        QByteArray begins;
    } cases[] = {{"PDF", "brief.pdf", "%PDF"},
                 {"ODT", "brief.odt", "PK"},
                 {"HTML", "brief.htm", "<!DOCTYPE"},
                 {"RTF", "brief.rtf", "{\\rtf"},
                 {"TXT", "brief.txt", "Einladung"}};
    // The cases are gathered first and handed over together, so one helper plants the links and
    // checks all formats in the same way.
    std::vector<testfiles::WriterAtALinkedName> writers;
    for (const auto &c : cases) {
        const QString path = folder.filePath(QString::fromLatin1(c.name));
        // Each entry holds a label, the path to be written, the export that writes it and a check
        // of the result. The path is captured by value because it ends with this round of the
        // loop; the cases and the commands outlive the writers and can be held by reference.
        writers.push_back({std::string("the letter exported as ") + c.format, [path] { return path; },
                           [&commands, &c, path] { exportAs(commands, c.format, path); },
                           [&c](const QString &exported) {
                               // Looks at what now stands under the name: it must be the whole
                               // export's beginning, and a failure shows the first 20 bytes.
                               EXPECT_TRUE(testfiles::bytes(exported).startsWith(c.begins))
                                   << testfiles::bytes(exported).left(20).toStdString();
                           }});
    }
    testfiles::expectEveryLinkReplaced(writers);
}

TEST(TextEditorCommands, APageNumberPrintsTheNumberOfItsPage)
{
    // The page texts are read back with this tool, so without it the test is skipped and not
    // failed.
    if (!poppler::installed("pdftotext"))
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QTemporaryDir folder;
    richtext::Document letter;
    richtext::RichTextEdit edit(letter);
    TextEditorCommands commands(edit);
    // Three pages with one word each, so that a number that stays the same on each page would be
    // noticed.
    edit.insertPlainText(QStringLiteral("Erste"));
    for (const char *page : {"Zweite", "Dritte"}) {
        commands.run(QStringLiteral("InsertPageBreak"));
        edit.insertPlainText(QString::fromLatin1(page));
    }
    commands.run(QStringLiteral("ShowHeaderFooter"));
    // ShowHeaderFooter starts in the header; this moves the input to the footer, where the number
    // is to go.
    commands.run(QStringLiteral("SwitchBetweenHeaderAndFooter"));
    // Written with a cursor of its own, not through the edit. The edit's input position moves
    // along behind the new text, so the number lands after "Blatt ".
    QTextCursor(letter.band(richtext::Band::Footer)).insertText(QStringLiteral("Blatt "));
    commands.run(QStringLiteral("InsertPageNumber"), QStringLiteral("1"));
    // Called from within the footer, the command must insert there and stay there, whereas from
    // the body it goes to the header.
    ASSERT_EQ(commands.bandKind(), 4);
    const QString pdf = folder.filePath(QStringLiteral("seiten.pdf"));
    ASSERT_TRUE(richtext::writePdf(letter, pdf));
    const QStringList pages = poppler::pageTexts(pdf);
    // The pages are indexed below, so their count has to be right first. Pages count from 0 here
    // and are printed from 1: the page at index 2 must read "Blatt 3".
    ASSERT_EQ(pages.size(), 3);
    for (int page = 0; page < 3; ++page)
        EXPECT_TRUE(pages[page].contains(QStringLiteral("Blatt %1").arg(page + 1))) << pages[page].toStdString();
}

} // namespace
