// Rich Text Format through pandoc: the export command writes RTF that pandoc reads back with the letter's text and
// table, and a body file named ".rtf" is read and written as RTF.

#include "platform/FileDialogs.h"
#include "platform/RichTextEdit.h"
#include "texts/BodyFiles.h"
#include "texts/TextEditorCommands.h"
#include "TimeBounds.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextTable>

#include <gtest/gtest.h>

namespace {

bool pandocMissing()
{
    return QStandardPaths::findExecutable(QStringLiteral("pandoc")).isEmpty();
}

// "Müller & Söhne <GmbH>", a bold word and a table of two cells.
void writeLetter(richtext::Document &letter)
{
    // The text holds characters that need care on the way through RTF and pandoc: umlauts, an
    // ampersand, angle brackets and, in the table, the euro sign.
    QTextCursor cursor(&letter.body());
    cursor.insertText(QStringLiteral("Müller & Söhne <GmbH> "));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("dankt"), bold);
    // The table starts after a paragraph of its own, so the sentence stays in one piece for the
    // comparisons below.
    cursor.insertBlock();
    QTextTable *table = cursor.insertTable(1, 2);
    // Each cell is filled through its own cursor, so the position of the main cursor after
    // insertTable does not matter.
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("Beitrag"));
    table->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("60,00 €"));
}

TEST(RtfFiles, TheExportIsRtfThatGivesTheTextBack)
{
    // GTEST_SKIP leaves the test at once, so nothing below runs without the converter.
    if (pandocMissing())
        GTEST_SKIP() << "pandoc is not installed";
    QTemporaryDir folder;
    // Typed without its ending, which the export adds.
    const QString path = folder.filePath(QStringLiteral("brief.rtf"));
    richtext::Document letter;
    writeLetter(letter);
    richtext::RichTextEdit edit(letter);
    texts::TextEditorCommands commands(edit);
    // The handler answers in place of the file dialog and holds the folder by reference. The
    // previous one is put back right after the export, before the folder goes out of scope.
    const auto previous =
        platform::setFileDialogHandler([&](platform::FileDialogKind, const QString &, const QString &,
                                           const QString &) { return folder.filePath(QStringLiteral("brief")); });
    commands.run(QStringLiteral("Export"), QStringLiteral("RTF"));
    platform::setFileDialogHandler(previous);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // An RTF file begins with this group. The check would catch another format saved under the
    // .rtf name.
    EXPECT_TRUE(file.readAll().startsWith("{\\rtf1"));
    // pandoc reads what it wrote as the text the letter holds.
    QProcess reader;
    reader.start(QStandardPaths::findExecutable(QStringLiteral("pandoc")),
                 {QStringLiteral("--from=rtf"), QStringLiteral("--to=plain"), path});
    // The wait also fails when the process could not be started or runs out of time. The output is
    // read after it, when pandoc has written everything.
    ASSERT_TRUE(reader.waitForFinished(testtime::bound(60000)));
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    // The bold word comes back without any marks, so the sentence can be compared as one string
    // across the change of format.
    EXPECT_TRUE(text.contains(QStringLiteral("Müller & Söhne <GmbH> dankt"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Beitrag"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("60,00 €"))) << text.toStdString();
}

TEST(RtfFiles, ABodyFileNamedRtfIsWrittenAndReadAsRtf)
{
    if (pandocMissing())
        GTEST_SKIP() << "pandoc is not installed";
    QTemporaryDir folder;
    // The ending is in capitals on purpose: both formatOfName and readBodyFile have to recognise
    // it regardless of case.
    const QString path = folder.filePath(QStringLiteral("alt.RTF"));
    richtext::Document letter;
    writeLetter(letter);
    QString error;
    const std::optional<QByteArray> bytes = texts::bodyBytes(letter, texts::formatOfName(path), &error);
    ASSERT_TRUE(bytes) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(*bytes);
    // Closing writes out what QFile still buffers. Without it readBodyFile, which opens the path
    // itself, could find a file cut short.
    file.close();

    // Reading goes into a second, empty document, so the text found there can come from the file
    // and not from the letter that was written.
    richtext::Document read;
    ASSERT_TRUE(texts::readBodyFile(read, path, &error)) << error.toStdString();
    const QString text = read.body().toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Müller & Söhne <GmbH> dankt"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("60,00 €"))) << text.toStdString();
}

} // namespace
