// The editing widget's keys around fields, as a table: typing inside a field changes nothing, arrows move, Delete
// and Backspace take a field whole, text typed next to a field stays plain text; and the insert commands.

#include "platform/MessageBoxes.h"
#include "platform/RichTextEdit.h"

#include <QTest>
#include <QTextBlock>
#include <QTextTable>

#include <gtest/gtest.h>

namespace {

using richtext::Document;
using richtext::RichTextEdit;

// One row of the table. For each row the test builds the same letter, puts the caret at
// `position`, presses `key`, types `typed` character by character, then compares the text and the
// length of the field: a character taken into the field shows in the length even where the text
// looks right.
struct KeyCase
{
    const char *name;
    int position; // of the caret in "Hallo <<NAME>>!" (the field is 6 to 14)
    Qt::Key key;
    QString typed;
    QString text;    // afterwards
    int fieldLength; // of the field afterwards, 0: gone
};

class RichTextEditKeys : public ::testing::TestWithParam<KeyCase>
{
};

TEST_P(RichTextEditKeys, AFieldIsAUnit)
{
    const KeyCase &c = GetParam();
    Document letter;
    RichTextEdit edit(letter);
    QTextCursor cursor(&letter.body());
    cursor.insertText(QStringLiteral("Hallo "));
    letter.insertField(cursor, QStringLiteral("NAME1"), QStringLiteral("<<NAME>>"));
    cursor.insertText(QStringLiteral("!"));
    cursor.setPosition(c.position);
    // The cursor is separate from the widget's own caret; unless it is handed over, the keys land
    // wherever that caret stood.
    edit.setTextCursor(cursor);
    QTest::keyClick(&edit, c.key, Qt::NoModifier);
    for (const QChar ch : c.typed)
        QTest::keyClick(&edit, ch.toLatin1());
    EXPECT_EQ(letter.body().toPlainText().toStdString(), c.text.toStdString());
    const std::vector<richtext::Field> fields = letter.fields();
    // The length is compared, not the position: in "BackspaceElsewhereAsUsual" the field moves
    // from 6 to 5 and is still 8 long.
    EXPECT_EQ(fields.empty() ? 0 : fields.front().end - fields.front().start, c.fieldLength);
}

// Right at 13 reaches 14, the end of the field, so the x lands before the "!". The lambda turns
// `name` into part of the test's name, so names must be unique and hold nothing but letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    RichText, RichTextEditKeys,
    ::testing::Values(KeyCase{"TypingInsideIsDiscarded", 9, Qt::Key_X, "ab", "Hallo <<NAME>>!", 8},
                      KeyCase{"ArrowsMoveOutOfTheField", 13, Qt::Key_Right, "x", "Hallo <<NAME>>x!", 8},
                      KeyCase{"DeleteInsideRemovesTheField", 9, Qt::Key_Delete, "", "Hallo !", 0},
                      KeyCase{"DeleteInFrontRemovesTheField", 6, Qt::Key_Delete, "", "Hallo !", 0},
                      KeyCase{"BackspaceBehindRemovesTheField", 14, Qt::Key_Backspace, "", "Hallo !", 0},
                      KeyCase{"TypedBehindStaysPlainText", 14, Qt::Key_Exclam, "", "Hallo <<NAME>>!!", 8},
                      KeyCase{"ReturnInsideIsDiscarded", 8, Qt::Key_Return, "", "Hallo <<NAME>>!", 8},
                      KeyCase{"BackspaceElsewhereAsUsual", 3, Qt::Key_Backspace, "", "Halo <<NAME>>!", 8}),
    [](const ::testing::TestParamInfo<KeyCase> &info) { return std::string(info.param.name); });

TEST(RichTextEditCommands, InsertKeyTogglesOverwrite)
{
    Document letter;
    RichTextEdit edit(letter);
    QTest::keyClick(&edit, Qt::Key_Insert);
    EXPECT_TRUE(edit.overwriteMode());
    QTest::keyClick(&edit, Qt::Key_Insert);
    EXPECT_FALSE(edit.overwriteMode());
}

TEST(RichTextEditCommands, AMergeFieldIsNotInsertedIntoAField)
{
    Document letter;
    RichTextEdit edit(letter);
    // An insertion puts a blank behind the field and leaves the caret after it, so the second call
    // appends. The same field name may occur twice.
    EXPECT_NE(edit.insertMergeField(QStringLiteral("NAME1"), QStringLiteral("<<NAME>>")), 0);
    EXPECT_NE(edit.insertMergeField(QStringLiteral("NAME1"), QStringLiteral("<<NAME>>")), 0);
    EXPECT_EQ(letter.body().toPlainText(), QStringLiteral("<<NAME>> <<NAME>> "));
    QString notice;
    // The handler writes to a local variable, so the previous one has to be back before the test
    // ends.
    const auto previous = platform::setMessageBoxHandler([&](const QString &text, int, const QString &title) {
        notice = title + QLatin1Char(':') + text;
        return 1;
    });
    QTextCursor cursor = edit.textCursor();
    // Position 3 lies within the first field, which runs from 0 to 8.
    cursor.setPosition(3);
    edit.setTextCursor(cursor);
    EXPECT_EQ(edit.insertMergeField(QStringLiteral("ORT"), QStringLiteral("<<ORT>>")), 0);
    platform::setMessageBoxHandler(previous);
    EXPECT_TRUE(notice.startsWith(QStringLiteral("Hinweis:Sie haben derzeit im Dokument ein Formularfeld markiert.")));
    EXPECT_EQ(letter.fields().size(), 2u);
}

TEST(RichTextEditCommands, ATableHasAtLeastOneRowAndColumn)
{
    Document letter;
    RichTextEdit edit(letter);
    edit.insertTable(0, 3);
    // currentTable() is null outside a table, so this also checks that the caret stands in the new
    // one.
    QTextTable *table = edit.textCursor().currentTable();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->rows(), 1);
    EXPECT_EQ(table->columns(), 3);
}

} // namespace
