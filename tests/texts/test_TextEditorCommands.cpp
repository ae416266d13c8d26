// The editor's commands by name, as a table of command and effect; the header and footer parts they switch
// between; and the export, whose HTML shows member data as text.

#include "texts/TextEditorCommands.h"

#include "platform/FileDialogs.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextTable>

#include <gtest/gtest.h>

namespace {

using texts::TextEditorCommands;

struct CommandCase
{
    const char *command;
    int selectFrom, selectTo; // of "Hallo Welt" before the command
    const char *text;         // afterwards
};

class TextEditorCommandTable : public ::testing::TestWithParam<CommandCase>
{
};

TEST_P(TextEditorCommandTable, ChangesTheBodyAsNamed)
{
    const CommandCase &c = GetParam();
    richtext::Document letter;
    richtext::RichTextEdit edit(letter);
    letter.body().setPlainText(QStringLiteral("Hallo Welt"));
    QTextCursor cursor(&letter.body());
    cursor.setPosition(c.selectFrom);
    cursor.setPosition(c.selectTo, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
    TextEditorCommands commands(edit);
    ASSERT_TRUE(commands.run(QString::fromLatin1(c.command)));
    EXPECT_EQ(letter.body().toPlainText().toStdString(), std::string(c.text));
}

INSTANTIATE_TEST_SUITE_P(TextEditor, TextEditorCommandTable,
                         ::testing::Values(CommandCase{"ClpDelete", 0, 6, "Welt"},
                                           CommandCase{"ClpCut", 5, 10, "Hallo"}, CommandCase{"Cut", 0, 10, ""},
                                           CommandCase{"Copy", 0, 5, "Hallo Welt"},
                                           CommandCase{"InsertPageBreak", 5, 5, "Hallo\n Welt"}),
                         [](const ::testing::TestParamInfo<CommandCase> &info) {
                             return std::string(info.param.command);
                         });

TEST(TextEditorCommands, CutPasteUndoAndRedo)
{
    richtext::Document letter;
    richtext::RichTextEdit edit(letter);
    TextEditorCommands commands(edit);
    letter.body().setPlainText(QStringLiteral("Hallo Welt"));
    commands.setClean();
    commands.run(QStringLiteral("SelectAll"));
    EXPECT_EQ(edit.textCursor().selectedText(), QStringLiteral("Hallo Welt"));
    commands.run(QStringLiteral("ClpCut"));
    EXPECT_TRUE(commands.isDirty());
    commands.run(QStringLiteral("ClpPaste"));
    commands.run(QStringLiteral("ClpPaste"));
    EXPECT_EQ(letter.body().toPlainText(), QStringLiteral("Hallo WeltHallo Welt"));
    commands.run(QStringLiteral("Undo"));
    EXPECT_EQ(letter.body().toPlainText(), QStringLiteral("Hallo Welt"));
    commands.run(QStringLiteral("Redo"));
    EXPECT_EQ(letter.body().toPlainText(), QStringLiteral("Hallo WeltHallo Welt"));
    EXPECT_FALSE(commands.run(QStringLiteral("GibtEsNicht")));
}

TEST(TextEditorCommands, TableRowsAndColumns)
{
    richtext::Document letter;
    richtext::RichTextEdit edit(letter);
    TextEditorCommands commands(edit);
    edit.insertTable(2, 2);
    QTextTable *table = edit.textCursor().currentTable();
    ASSERT_TRUE(table);
    commands.run(QStringLiteral("InsertTableZeileUnterhalb"));
    commands.run(QStringLiteral("InsertTableSpalterechts"));
    EXPECT_EQ(table->rows(), 3);
    EXPECT_EQ(table->columns(), 3);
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
    EXPECT_EQ(letter.presentBands(), 5);
    EXPECT_EQ(commands.bandKind(), 1);
    const std::vector<std::pair<const char *, int>> steps = {
        {"SwitchBetweenHeaderAndFooter", 4}, {"GoToFirstPage", 8}, {"GoToFirstPage", 8},
        {"SwitchBetweenHeaderAndFooter", 2}, {"GoToDefault", 1},   {"GoToDefault", 1}};
    for (const auto &[command, kind] : steps) {
        commands.run(QString::fromLatin1(command));
        EXPECT_EQ(commands.bandKind(), kind) << command;
    }
    EXPECT_EQ(letter.presentBands(), 15);
}

TEST(TextEditorCommands, ExportWritesMemberDataAsText)
{
    QTemporaryDir folder;
    richtext::Document letter;
    richtext::RichTextEdit edit(letter);
    TextEditorCommands commands(edit);
    letter.body().setPlainText(QStringLiteral("<img src=\"http://x/y.png\"> Müller & Söhne"));
    for (const char *format : {"HTML", "TXT", "ODT", "PDF"}) {
        SCOPED_TRACE(format);
        const QString path = folder.filePath(QStringLiteral("brief.") + QString::fromLatin1(format).toLower());
        const auto previous = platform::setFileDialogHandler(
            [&](platform::FileDialogKind, const QString &, const QString &, const QString &) { return path; });
        commands.run(QStringLiteral("Export"), QString::fromLatin1(format));
        platform::setFileDialogHandler(previous);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        if (QByteArray(format) == "HTML") {
            EXPECT_TRUE(written.contains("&lt;img src=&quot;http://x/y.png&quot;&gt; M\xC3\xBCller &amp; S"));
            EXPECT_FALSE(written.contains("<img"));
        } else if (QByteArray(format) == "TXT") {
            EXPECT_TRUE(written.startsWith("<img src=\"http://x/y.png\"> M\xC3\xBCller & S"));
        } else if (QByteArray(format) == "ODT") {
            EXPECT_TRUE(written.startsWith("PK"));
        } else {
            EXPECT_TRUE(written.startsWith("%PDF"));
        }
    }
}

} // namespace
